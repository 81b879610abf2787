// The look-ups of one stored document that name its number (or access key) and its date, on a
// database made as "escrita banco criar" makes it (16 KiB pages, index statistics never computed):
// the engine must find the document by its number or key, never by the index by company and date,
// which reads every document of that day (an import of one day's notes would grow with the square
// of the notes).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "entries/headers/ConfLancRepetidos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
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

  // Each reading of the stored documents' table in the statement's plan, up to the next table the
  // plan reads, is by the index, fully matched, and never by the one by company and date.
  void ConfereLeituras(const std::string& prSQL, const char* prTabela, const char* prIndice, const char* prPorDia) {
    const std::string p = FCon.PlanoSQL(prSQL);
    size_t wLidas = 0;
    for (size_t i = p.find(std::string("Table ") + prTabela); i != std::string::npos;
         i = p.find(std::string("Table ") + prTabela, i + 1)) {
      ++wLidas;
      const size_t f = p.find("-> Table", i + 1);
      const std::string wLeitura = p.substr(i, f == std::string::npos ? std::string::npos : f - i);
      EXPECT_NE(wLeitura.find(std::string("Index \"") + prIndice + "\" Range Scan (full match)"), std::string::npos) << p;
      if (prPorDia) {
        EXPECT_EQ(wLeitura.find(prPorDia), std::string::npos) << p;
      }
      EXPECT_EQ(wLeitura.find("partial match"), std::string::npos) << p;
      EXPECT_EQ(wLeitura.find("Natural"), std::string::npos) << p;
    }
    EXPECT_GT(wLidas, 0u) << p;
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
    ConfereLeituras(c.SQL, c.Tabela, c.Indice, c.PorDia);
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

// The search of a run's staged headers among the stored documents: on a new database the number's
// index reads each staged note, never the day's, and the findings compare every part as before
// (an empty number is "0", species and series whatever the case, an empty key is "").
class NotasExistentesDaSessao : public DocumentoDoDiaPlano {
protected:
  struct TNota {
    const char* Numero;  // nullptr: no number
    const char* Especie;
    const char* Serie;
    TDateTime Data;
  };

  void Gravada(bool prEntrada, int prChave, const TNota& n) {
    const std::string wNumero = n.Numero ? "'" + std::string(n.Numero) + "'" : "NULL";
    const std::string wTabela = prEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
    FCon.ExecSQL("INSERT INTO " + wTabela + " (BDCODEMP, BDCHAVE, BDCODTER, BDESPECIE, BDSERIE, BDNUMDOCINI, " +
                 "BDNUMDOCFIM, BDMODELO, " + (prEntrada ? "BDDATAENTRADAENT" : "BDDATAEMISSAO") + ") VALUES (1, " +
                 std::to_string(prChave) + ", 45, '" + n.Especie + "', '" + n.Serie + "', " + wNumero + ", " +
                 wNumero + ", 55, '" + FormatDateTime("yyyy-mm-dd", n.Data) + "')");
    FCon.ExecSQL("INSERT INTO " + wTabela + "ITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, " +
                 std::to_string(prChave) + ", 1, '5102000')");
  }

  // The run: one staged header with one item of the stored nature, then the search of its key.
  bool Achada(bool prEntrada, const TNota& n) {
    TLancamentoPadraoMGR* H = prEntrada
                                  ? static_cast<TLancamentoPadraoMGR*>(TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true))
                                  : TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
    H->SetDAOConfLancRepetidos(TConfLancRepetidosMGR::CreateMgr(FDono.get(), false));
    auto* I = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbItens",
                                  prEntrada ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS", 0, tpIntegracao, "");
    H->AddAggregateDAO(I);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(9001);
    H->SetCODTER(45);
    H->SetESPECIE(n.Especie);
    H->SetSERIE(n.Serie);
    H->SetNUMDOCINI(n.Numero ? Variant(n.Numero) : Variant());
    H->SetNUMDOCFIM(n.Numero ? Variant(n.Numero) : Variant());
    H->FieldByName("BDMODELO").SetAsInteger(55);
    H->FieldByName(prEntrada ? "BDDATAENTRADAENT" : "BDDATAEMISSAO").SetAsDateTime(n.Data);
    H->Post();
    I->Append();
    I->FieldByName("BDORDEM").SetAsInteger(1);
    I->FieldByName("BDCODNAT").SetAsString("5102000");
    I->Post();
    TLancamentoPadraoMGR* N = prEntrada
                                  ? static_cast<TLancamentoPadraoMGR*>(TLancamentoEntradaMGR::CreateMgr(FDono.get(), false))
                                  : TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
    return prEntrada ? N->FindEntrada(H, I, 9001) : N->FindSaida(H, I, 9001);
  }

  void Limpa() {
    for (const char* t : {"OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVSAI"})
      FCon.ExecSQL(std::string("DELETE FROM ") + t);
  }
};

TEST_F(NotasExistentesDaSessao, EachStagedNoteIsReadByItsNumberAndFoundAsBefore) {
  const TDateTime d = EncodeDate(2024, 3, 5);
  struct TCaso {
    const char* Nome;
    TNota Armazenada;
    TNota Importada;
    bool Achada;
  } const cCasos[] = {
      {"the same note", {"500", "NFE", "1", d}, {"500", "NFE", "1", d}, true},
      {"another number", {"500", "NFE", "1", d}, {"501", "NFE", "1", d}, false},
      {"the number with a leading zero", {"500", "NFE", "1", d}, {"0500", "NFE", "1", d}, false},
      {"no staged number, stored 0", {"0", "NFE", "1", d}, {nullptr, "NFE", "1", d}, true},
      {"staged 0, no stored number", {nullptr, "NFE", "1", d}, {"0", "NFE", "1", d}, true},
      {"no number on either side", {nullptr, "NFE", "1", d}, {nullptr, "NFE", "1", d}, true},
      {"no stored number, staged 500", {nullptr, "NFE", "1", d}, {"500", "NFE", "1", d}, false},
      {"a number of letters", {"S/N", "NFE", "1", d}, {"S/N", "NFE", "1", d}, true},
      {"species and series in other case", {"500", "NFE", "a", d}, {"500", "nfe", "A", d}, true},
      {"another series", {"500", "NFE", "1", d}, {"500", "NFE", "2", d}, false},
      {"another day", {"500", "NFE", "1", d}, {"500", "NFE", "1", d + 1}, false},
  };
  // The nature rule off takes the search of configurable parts; on, the one of the header alone.
  for (const char* wNatureza : {"FALSE", "TRUE"})
    for (const bool wEntrada : {true, false})
      for (const TCaso& c : cCasos) {
        SCOPED_TRACE(std::string(c.Nome) + (wEntrada ? ", entry" : ", exit") + ", nature rule " + wNatureza);
        FCon.ExecSQL(std::string("UPDATE OKA_BASE_TCONFLANCREPETIDOS SET BDNATOPENT = '") + wNatureza +
                     "', BDNATOPSAI = '" + wNatureza + "'");
        Limpa();
        Gravada(wEntrada, 10, c.Armazenada);
        // The entries' search of configurable parts compares the numbers as they are: an empty one
        // equals none.
        const bool wSemNumero = !c.Armazenada.Numero || !c.Importada.Numero;
        const bool wNormal = std::string(wNatureza) == "TRUE";
        EXPECT_EQ(Achada(wEntrada, c.Importada), c.Achada && !(wEntrada && !wNormal && wSemNumero));
        if (&c == &cCasos[0]) {
          auto* R = TConfLancRepetidosMGR::CreateMgr(FDono.get(), false);
          R->CarregaConfiguracao();
          ConfereLeituras(TLancamentoPadraoMGR::SQLNotasExistentes(wEntrada, *R),
                          wEntrada ? "\"OKA_EMP_TMOVENT\"" : "\"OKA_EMP_TMOVSAI\"",
                          wEntrada ? "IX_OKA_EMP_TMOVENT_NUMDOC" : "IX_OKA_EMP_TMOVSAI_NUMDOC",
                          wEntrada ? "IX_OKA_EMP_TMOVENT_DATAENT" : "IX_OKA_EMP_TMOVSAI_DATAEMI");
        }
      }
  Limpa();
}

// The same search for the other documents of a run (their stored table has no index by date): each
// staged document reads the stored ones by the number's index, and finds what it found before (an
// empty number is "0"; date, participant and both situations must match).
class DemaisDocumentosDaSessao : public DocumentoDoDiaPlano {
protected:
  struct TDocumento {
    const char* Numero;  // nullptr: no number
    TDateTime Data;
    int Participante;  // 0: none
    int CstPis;
    int CstCofins;
  };
  static std::string Inteiro(int prValor) { return prValor ? std::to_string(prValor) : "NULL"; }

  void Gravado(int prChave, const TDocumento& d) {
    FCon.ExecSQL("INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTER, BDDT_OPER, BDNUMDOC, "
                 "BDCODCSTPIS, BDCODCSTCOF) VALUES (1, " + std::to_string(prChave) + ", " + Inteiro(d.Participante) +
                 ", '" + FormatDateTime("yyyy-mm-dd", d.Data) + "', " +
                 (d.Numero ? "'" + std::string(d.Numero) + "'" : std::string("NULL")) + ", " + Inteiro(d.CstPis) +
                 ", " + Inteiro(d.CstCofins) + ")");
  }

  // The run: one staged document, then the search of its key.
  bool Achado(const TDocumento& d) {
    auto* H = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(9001);
    if (d.Participante) H->FieldByName("BDCODTER").SetAsInteger(d.Participante);
    H->FieldByName("BDDT_OPER").SetAsDateTime(d.Data);
    if (d.Numero) H->FieldByName("BDNUMDOC").SetAsString(d.Numero);
    if (d.CstPis) H->FieldByName("BDCODCSTPIS").SetAsInteger(d.CstPis);
    if (d.CstCofins) H->FieldByName("BDCODCSTCOF").SetAsInteger(d.CstCofins);
    H->Post();
    auto* N = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), false);
    return N->FindDemaisDocumentos(H, 9001);
  }
};

TEST_F(DemaisDocumentosDaSessao, EachStagedDocumentIsReadByItsNumberAndFoundAsBefore) {
  const TDateTime d = EncodeDate(2024, 3, 10);
  struct TCaso {
    const char* Nome;
    TDocumento Armazenado;
    TDocumento Importado;
    bool Achado;
  } const cCasos[] = {
      {"the same document", {"77", d, 45, 50, 50}, {"77", d, 45, 50, 50}, true},
      {"another number", {"77", d, 45, 50, 50}, {"78", d, 45, 50, 50}, false},
      {"the number with a leading zero", {"77", d, 45, 50, 50}, {"077", d, 45, 50, 50}, false},
      {"no staged number, stored 0", {"0", d, 45, 50, 50}, {nullptr, d, 45, 50, 50}, true},
      {"staged 0, no stored number", {nullptr, d, 45, 50, 50}, {"0", d, 45, 50, 50}, true},
      {"no number on either side", {nullptr, d, 45, 50, 50}, {nullptr, d, 45, 50, 50}, true},
      {"no stored number, staged 77", {nullptr, d, 45, 50, 50}, {"77", d, 45, 50, 50}, false},
      {"a number of letters", {"S/N", d, 45, 50, 50}, {"S/N", d, 45, 50, 50}, true},
      {"another day", {"77", d, 45, 50, 50}, {"77", d + 1, 45, 50, 50}, false},
      {"another participant", {"77", d, 45, 50, 50}, {"77", d, 46, 50, 50}, false},
      {"no participant on either side", {"77", d, 0, 50, 50}, {"77", d, 0, 50, 50}, true},
      {"another PIS situation", {"77", d, 45, 50, 50}, {"77", d, 45, 70, 50}, false},
      {"another COFINS situation", {"77", d, 45, 50, 50}, {"77", d, 45, 50, 70}, false},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    FCon.ExecSQL("DELETE FROM OKA_EMP_TMOVDEMAISDOC_F100");
    Gravado(10, c.Armazenado);
    EXPECT_EQ(Achado(c.Importado), c.Achado);
  }
  FCon.ExecSQL("DELETE FROM OKA_EMP_TMOVDEMAISDOC_F100");
  ConfereLeituras(TLancamentoPadraoMGR::SQLDemaisDocumentosExistentes(), "\"OKA_EMP_TMOVDEMAISDOC_F100\"",
                  "IX_OKA_EMP_TMOVDEMAISDOC_NUMDOC", nullptr);
}

}  // namespace
}  // namespace escrita
