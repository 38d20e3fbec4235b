#pragma once

#include "DataModule.h"
#include "FileSteps.h"
#include "Gerador.h"
#include "Layouts.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

// Closes the findings report's preview as soon as it shows, and counts the previews.
struct PreviewCloser {
    PreviewCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
                if (preview && preview->isVisible()) {
                    ++shown;
                    preview->reject();
                }
            }
        });
        timer.start(10);
    }
    QTimer timer;
    int shown = 0;
};

// A fresh suite for one test: the year database with three entities (the own entity
// 1 with court code 12, entity 2 with code 7, entity 3 without code), the data module
// connected to it, the layout data module with the test layout "Teste", scripted
// boxes, an output folder and the generator window shown on it.
struct GeneratorFixture {
    explicit GeneratorFixture(int year = 2014)
        : suite(year)
    {
        if (!suite.isValid())
            return;
        suite.sql(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL "
            "DE "
            "TESTE', '12.345.678/0001-95', 8, 12);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL DE "
            "TESTE', "
            "'23.456.789/0001-05', 1, 7);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE "
            "SAUDE', "
            "'34.567.890/0001-44', 2, NULL);"
            "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICIPIO DE TESTE', %1, 1, "
            "'12.345.678/0001-95');")
                      .arg(year));
        shell::DM->Conexao.open();
        acp = std::make_unique<generator::TACP>();
        generator::ACP = acp.get();
        generator::Layout teste { QStringLiteral("Teste"),
            { { QStringLiteral("CodUndGestora"), platform::FieldKind::String, 14 },
                { QStringLiteral("CodigoUA"), platform::FieldKind::String, 4 },
                { QStringLiteral("Bimestre"), platform::FieldKind::Integer, 0 },
                { QStringLiteral("Exercicio"), platform::FieldKind::String, 4 },
                { QStringLiteral("Codigo"), platform::FieldKind::String, 10 } },
            {} };
        acp->declare(teste);
        window = new generator::TFrmGerador;
        window->show();
        output = QDir(outDir.path()).absolutePath() + QLatin1Char('/');
        window->EdtLocal->setText(output);
        shell::GeracaoCancelada = false;
    }
    ~GeneratorFixture()
    {
        delete window.data();
        generator::setFileSteps(nullptr);
        generator::ACP = nullptr;
    }
    bool ok() const { return suite.isValid(); }

    // Chooses the reference by list position and the entity by code.
    void choose(int reference, int entity = 1)
    {
        window->CbRef->setCurrentIndex(reference);
        for (int i = 0; i < window->CbEnt->count(); ++i) {
            if (window->CbEnt->itemText(i).left(5).toInt() == entity)
                window->CbEnt->setCurrentIndex(i);
        }
    }
    void run() { QTest::mouseClick(window->RzBitBtn1, Qt::LeftButton); }

    testsupport::TempSuite suite;
    testsupport::DataModuleScope dm;
    ScriptedDialogs dialogs;
    PreviewCloser previews;
    std::unique_ptr<generator::TACP> acp;
    QPointer<generator::TFrmGerador> window;
    QTemporaryDir outDir;
    QString output;
};
