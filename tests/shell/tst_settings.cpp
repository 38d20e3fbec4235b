#include "Application.h"
#include "TestSupport.h"

class Tstsettings : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

COLVANE_TEST_MAIN(Tstsettings)
#include "tst_settings.moc"
