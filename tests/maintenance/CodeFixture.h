#pragma once

#include "TestSupport.h"

#include "CodeLookups.h"
#include "CodeWindows.h"
#include "Connection.h"
#include "DataControls.h"
#include "DataModule.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <functional>
#include <memory>

namespace codefixture
{

// Rows of the suite's tables that the code windows and lookups show: units used and
// unused by the budget, accounts, extra-budget records, resource-link codes, court
// links of two years (one with a breakdown still to be split) and revenue deductions.
inline const char* kRows = R"(
DELETE FROM RARIZ_VINCULO;
DELETE FROM RARIZ_SUBGRUPO;
DELETE FROM RARIZ_GRUPO;
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0020', 'Saude', 'S', 'N');
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', 'Recursos livres', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', '00', 'Livre', 'S', 'S');
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('0010', '00', '000', 'Livre', 'S', 2014);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('0010', '00', 'XXX', 'A desdobrar', 'S', 2014);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('0010', '00', '000', 'Livre', 'S', 2015);
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECDIS;
DELETE FROM DESDIS;
DELETE FROM PPA_ACOES;
DELETE FROM DESCON;
DELETE FROM EXTRA;
DELETE FROM VINCODIGO;
DELETE FROM TABUNIDADE;
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '002', '01', '01.02.01', 'Educacao', 3);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '01', '01.01.01', 'Gabinete', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '003', '01', '01.03.01', 'Extra apenas', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '004', '01', '01.04.01', 'Sem uso', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', '01', '001', '01', '01', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (2, 1, 'S', '01', '003', '01');
INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 1, '01', '002', '01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE, CLASSE) VALUES ('01', '001', 'Livre', NULL, 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE, CLASSE) VALUES ('01', '002', 'Saude', '002000000', 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE, CLASSE) VALUES ('01', '003', 'Conta', NULL, 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE, CLASSE) VALUES ('09', '999', 'Sem uso', NULL, 'A');
INSERT INTO DESCON (BANCO, CONTA, BALCO, RECUR, DTLAN, VINGRUPO, VINCODIGO, SALDO, AGENCIA, EMPRESA, DTALTERA, TIPO_AL, CLASS_AL) VALUES ('001', '1234-5', '111', 'Movimento', '2014-01-02 10:20:30', '01', '003', 1234.56, '0001', 1, '2014-01-02', NULL, NULL);
INSERT INTO DESCON (BANCO, CONTA, BALCO, RECUR, VINGRUPO, VINCODIGO, EMPRESA, TIPO_AL, CLASS_AL) VALUES ('000', 'CAIXA', '111', 'Caixa', '01', '001', 1, '1', '1');
INSERT INTO DESCON (BANCO, CONTA, BALCO, RECUR, VINGRUPO, VINCODIGO, EMPRESA) VALUES ('104', '777-0', '112', 'Aplicacao', '01', '001', 2);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO, SALDO, TIPO_TCE) VALUES (1, 30, '211', 'INSS', 10.5, NULL);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO, SALDO, TIPO_TCE) VALUES (1, 10, '212', 'IRRF', NULL, 3);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO, SALDO, TIPO_TCE) VALUES (2, 20, '213', 'Consignacoes', 0, NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1112.01.00', 'IPTU', 'A', 5, 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1721.01.02', 'FPM', 'A', 7, 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', '1112.01.00', '01', '002');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 1, 'N', '1721.01.02');
INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, CODRE, COD_TCE) VALUES ('9510.17.21', 2, '1721.01.02', NULL);
INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, CODRE, COD_TCE) VALUES ('9520.17.21', 2, '1721.01.02', NULL);
)";

// A suite with the rows above, the data module connected to it and scripted boxes.
class Scope
{
public:
    Scope()
    {
        if (!suite.isValid())
            return;
        suite.sql(QString::fromUtf8(kRows));
        dm = std::make_unique<testsupport::DataModuleScope>();
        shell::DM->Conexao.open();
        ok = true;
    }
    ~Scope()
    {
        if (shell::DM)
            shell::DM->Conexao.close();
        dm.reset();
    }

    // The values of the first row of a query on the year database, each as text.
    QStringList row(const QString& sql)
    {
        platform::Connection c;
        c.database = suite.tree().yearDatabase();
        c.open();
        QSqlQuery q = c.query(sql);
        QStringList values;
        if (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
        }
        q.finish();
        q = QSqlQuery();
        c.close();
        return values;
    }
    QString value(const QString& sql) { return row(sql).value(0); }

    testsupport::TempSuite suite;
    std::unique_ptr<testsupport::DataModuleScope> dm;
    ScriptedDialogs boxes;
    bool ok = false;
};

// Acts on the next modal window of the class from the event loop, as soon as it is shown.
template <class Window> void whenShown(std::function<void(Window*)> answer)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(window);
    });
    timer->start();
}

// Answers the next modal lookup from the event loop, as soon as it is shown.
inline void whenLookupShows(std::function<void(maintenance::CodeLookup*)> answer)
{
    whenShown<maintenance::CodeLookup>(std::move(answer));
}

// Picks the row (0-based) and confirms.
inline std::function<void(maintenance::CodeLookup*)> pickRow(int row)
{
    return [row](maintenance::CodeLookup* lookup) {
        lookup->list().setRecNo(row + 1);
        QTest::mouseClick(lookup->BtnOk, Qt::LeftButton);
    };
}

// Types a code into a cell of the grid and leaves the cell with Enter.
inline void type(maintenance::GridCodeWindow& w, int row, int col, const QString& text)
{
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(row, col));
    QTest::keyClick(w.DBGrid1, Qt::Key_Delete);
    // The first key opens the cell's editor, which takes the rest.
    const QString keys = text.isEmpty() ? QStringLiteral(" ") : text;
    QTest::keyClicks(w.DBGrid1, keys.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && w.DBGrid1->isAncestorOf(editor));
    QTest::keyClicks(editor, keys.mid(1));
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace codefixture
