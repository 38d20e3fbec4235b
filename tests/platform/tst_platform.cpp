#include "Application.h"
#include "TestSupport.h"

class Tstplatform : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

COLVANE_TEST_MAIN(Tstplatform)
#include "tst_platform.moc"
