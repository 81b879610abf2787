// The look-ups of one stored document that name its number (or access key) and its date, on a
// database made as "escrita banco criar" makes it (16 KiB pages, index statistics never computed):
// the engine must find the document by its number or key, never by the index by company and date,
// which reads every document of that day (an import of one day's notes would grow with the square
// of the notes).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "entries/headers/uUtil_YKLancamentoRepetido.h"
#include "entries/sped/uImportacaoArquivoObservacao.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"
#include "support/PastaTemporaria.h"

#ifndef ESCRITA_SCHEMA_DIR_TESTE
#define ESCRITA_SCHEMA_DIR_TESTE ESCRITA_FIXTURES_DIR "/../../schema"
#endif

namespace escrita {
namespace {

namespace fs = std::filesystem;

class DocumentoDoDiaPlano : public ::testing::Test {
protected:
  static inline std::string FArquivo;
  TConexaoBanco FCon;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  static void SetUpTestSuite() {
    const fs::path wPasta = teste::PastaDoProcesso() / "documento-do-dia";
    fs::create_directories(wPasta);
    FArquivo = (wPasta / "escrita.fdb").string();
    CriaBancoComSchema(FArquivo, ESCRITA_SCHEMA_DIR_TESTE);
  }
  static void TearDownTestSuite() {
    std::error_code e;
    fs::remove(FArquivo, e);
  }
  void SetUp() override {
    FCon.Conecta(FArquivo);
    TConexaoBanco::DefineAtual(&FCon);
    // Every switch of the repeated-entry check on: number, model, species, series, participant,
    // date and access key of entries and exits.
    FCon.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (BDCODIGO, BDNRNOTAENT, BDMODELOENT, "
                 "BDESPECIEENT, BDSERIEENT, BDFORENT, BDDATAENT, BDCHAVENFENT, BDNATOPENT, BDNRNOTASAI, BDMODELOSAI, "
                 "BDESPECIESAI, BDSERIESAI, BDDATAEMISAI, BDCHAVENFSAI, BDNATOPSAI) VALUES (1, 'TRUE', 'TRUE', "
                 "'TRUE', 'TRUE', 'TRUE', 'TRUE', 'TRUE', 'FALSE', 'TRUE', 'TRUE', 'TRUE', 'TRUE', 'TRUE', 'TRUE', "
                 "'FALSE') MATCHING (BDCODIGO)");
  }
  void TearDown() override {
    FCon.ExecSQL("DELETE FROM OKA_BASE_TCONFLANCREPETIDOS");
    FDono.reset();
    TConexaoBanco::DefineAtual(nullptr);
    FCon.Desconecta();
  }

  std::string Repetido(int prMov, const std::string& prChaveNFe) {
    bool wNotaRep = false;
    return GetSQLLancamentoRepetido(FDono.get(), prMov, 1, 0, 0, "100", "100", 55, "1102000", "NFE", "1", Variant(), 7,
                                    EncodeDate(2024, 3, 5), prChaveNFe, 0, false, wNotaRep);
  }
  static std::string DaLinha(const char* prOperacao) {
    importacaoobs::TDocumentoLinha d;
    d.Operacao = prOperacao;
    d.Documento = "11222333000181";
    d.Numero = "100";
    d.Data = "20240305";
    d.UF = "SP";
    d.Serie = "1";
    d.Especie = "NFE";
    d.Modelo = "55";
    d.Natureza = "1102";
    return "SELECT mov.BDCHAVE" + importacaoobs::SQLLancamentoDaLinha(1, EncodeDate(2024, 3, 1), d, "");
  }
};

TEST_F(DocumentoDoDiaPlano, EachDocumentIsReadByTheNarrowestIndexOfItsCondition) {
  const std::string cChave = "35240312345678000276550010000001001000001000";
  // The index that must decide: the access key's where it is compared, the number's where the
  // number is compared as text; the repeated-entry check of goods compares the number as a number
  // (no index takes it), and there the day's index, fully matched, is the narrowest left.
  struct TCaso {
    const char* Nome;
    std::string SQL;
    const char* Tabela;   // the stored documents' table as the plan names it
    const char* Indice;   // the index that reads it
    const char* PorDia;   // its index by company and date, where that must not read it
  } const cCasos[] = {
      {"repeated entry, number and date", Repetido(tmEntradas, ""), "\"OKA_EMP_TMOVENT\"", "IX_OKA_EMP_TMOVENT_DATAENT",
       nullptr},
      {"repeated entry, number, date and key", Repetido(tmEntradas, cChave), "\"OKA_EMP_TMOVENT\"",
       "IX_OKA_EMP_TMOVENT_CHAVENFE", "IX_OKA_EMP_TMOVENT_DATAENT"},
      {"repeated exit, number and date", Repetido(tmSaidas, ""), "\"OKA_EMP_TMOVSAI\"", "IX_OKA_EMP_TMOVSAI_DATAEMI",
       nullptr},
      {"repeated exit, number, date and key", Repetido(tmSaidas, cChave), "\"OKA_EMP_TMOVSAI\"",
       "IX_OKA_EMP_TMOVSAI_CHAVENFE", "IX_OKA_EMP_TMOVSAI_DATAEMI"},
      {"entry of an observation line", DaLinha("E"), "\"OKA_EMP_TMOVENT\"", "IX_OKA_EMP_TMOVENT_NUMDOC",
       "IX_OKA_EMP_TMOVENT_DATAENT"},
      {"exit of an observation line", DaLinha("S"), "\"OKA_EMP_TMOVSAI\"", "IX_OKA_EMP_TMOVSAI_NUMDOC",
       "IX_OKA_EMP_TMOVSAI_DATAEMI"},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    ASSERT_FALSE(c.SQL.empty());
    const std::string p = FCon.PlanoSQL(c.SQL);
    // Each reading of the stored documents' table, up to the next table the plan reads.
    size_t wLidas = 0;
    for (size_t i = p.find(std::string("Table ") + c.Tabela); i != std::string::npos;
         i = p.find(std::string("Table ") + c.Tabela, i + 1)) {
      ++wLidas;
      const size_t f = p.find("-> Table", i + 1);
      const std::string wLeitura = p.substr(i, f == std::string::npos ? std::string::npos : f - i);
      EXPECT_NE(wLeitura.find(std::string("Index \"") + c.Indice + "\" Range Scan (full match)"), std::string::npos) << p;
      if (c.PorDia) EXPECT_EQ(wLeitura.find(c.PorDia), std::string::npos) << p;
      EXPECT_EQ(wLeitura.find("partial match"), std::string::npos) << p;
      EXPECT_EQ(wLeitura.find("Natural"), std::string::npos) << p;
    }
    EXPECT_GT(wLidas, 0u) << p;
    // The statement runs and finds nothing in an empty company.
    EXPECT_TRUE(FCon.ConsultaSQL(c.SQL).empty());
  }
  // A month's reading of the documents keeps the index by date.
  EXPECT_NE(FCon.PlanoSQL("SELECT H.BDCHAVE FROM OKA_EMP_TMOVENT H WHERE H.BDCODEMP = 1 AND H.BDDATAENTRADAENT "
                          "BETWEEN '2024-03-01' AND '2024-03-31'")
                .find("IX_OKA_EMP_TMOVENT_DATAENT"),
            std::string::npos);
  EXPECT_NE(FCon.PlanoSQL("SELECT H.BDCHAVE FROM OKA_EMP_TMOVSAI H WHERE H.BDCODEMP = 1 AND H.BDDATAEMISSAO "
                          "BETWEEN '2024-03-01' AND '2024-03-31'")
                .find("IX_OKA_EMP_TMOVSAI_DATAEMI"),
            std::string::npos);
}

}  // namespace
}  // namespace escrita
