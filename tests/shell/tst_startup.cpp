#include "Application.h"
#include "TestSupport.h"

class Tststartup : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

COLVANE_TEST_MAIN(Tststartup)
#include "tst_startup.moc"
