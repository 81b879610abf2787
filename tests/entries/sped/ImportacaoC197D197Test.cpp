// The C197/D197 adjustment import from a comma-separated file, on small files written by the tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ImportacaoC197D197Test_ {

class ImpC197Fixture_I213 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FArquivo = escrita::teste::PastaDoProcesso() / "ajustes_c197.txt";

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) SELECT 9301, 'C', BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) SELECT 9302, 'P', BDCODUF FROM TUF WHERE BDSIGLAUF = 'PR'");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (930, 'E', 9301)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (931, 'T', '11.222.333/0001-81', 9302)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (9311, '1B')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (9312, '57')");
    SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDDATAEMISSAO, BDSERIE, BDESPECIE, "
        "BDMODELO) VALUES (930, 71, 931, '123', '2024-03-05', '1', 'NF', 9311)");
    SQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (930, 71, 1, '5102000')");
    SQL("INSERT INTO OKA_EMP_TC195SAI (BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS) VALUES (930, 71, 1, 40)");
    SQL("INSERT INTO OKA_EMP_TC195SAI (BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS) VALUES (930, 71, 2, 41)");
    SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDDATAENTRADAENT, BDDATAEMISSAO, "
        "BDSERIE, BDESPECIE, BDMODELO) VALUES (930, 72, 931, '77', '2024-03-31', '2024-02-20', '', 'CTE', 9312)");
    SQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (930, 72, 1, '1353000')");
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODUF, BDCODAJUPAD, BDDESCAJU) SELECT 9391, BDCODUF, "
        "'SP10090718', 'Crédito' FROM TUF WHERE BDSIGLAUF = 'SP'");
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD) VALUES (930, '555', 'P-1', 'Prod')");
  }
  void TearDown() override { fs::remove(FArquivo); }

  void Arquivo(const std::string& prTexto) { std::ofstream(FArquivo, std::ios::binary) << prTexto; }

  TImportacaoLancamentoC197D197MGR* Importador() {
    auto* w = TImportacaoLancamentoC197D197MGR::CreateMgr(FDono.get());
    w->SetCodEmp(930);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(FArquivo.string());
    return w;
  }
};

}  // namespace ImportacaoC197D197Test_

using namespace ImportacaoC197D197Test_;

TEST_F(ImpC197Fixture_I213, LinesBecomeStagedAdjustmentsOfTheirEntries) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wTelas;
  TPackagesUtil::RegistraTela("TfrImportacaoC197D197TreeView", [&](const TPedidoTela& p) { wTelas.push_back(p); });
  Arquivo(
      // exit, model 1B: C197 of the exit, observation 41; 21 fields with item 3
      "S,11222333000181,123,20240305,PR,1,NF,1B,5.102-000,41,SP10090718,Desc,P-1,1234.56,18.5,222.22,0,s,,,3\n"
      // incoming, model 57, the last day of the period; no observation of that code: key kept, order 0
      "E,11.222.333/0001-81,77,20240331,PR,,CTE,57,1.353-000,99,XX,D2,,10,,1,2,N,,\n"
      // outside the period
      "S,11222333000181,123,20240401,PR,1,NF,1B,5102,41,SP10090718,,,1,1,1,1,S,,\n"
      // short line: refused with its number
      "S,1,2,3\n"
      // a quote in a field is only text; 21 fields with 0
      "S,11222333000181,123,20240301,PR,1',NF,1B,5102,41,SP10090718,x,,1,1,1,1,S,,,0\n");
  auto* w = Importador();
  w->Execute();
  ASSERT_EQ(wTelas.size(), 1u);
  auto* cs = w->GetC197Sai();
  auto* de = w->GetD197Ent();
  EXPECT_EQ(w->GetC197Ent()->RecordCount(), 0);
  EXPECT_EQ(w->GetD197Sai()->RecordCount(), 0);
  ASSERT_EQ(cs->RecordCount(), 2);
  ASSERT_EQ(de->RecordCount(), 1);
  ASSERT_TRUE(cs->SearchKey("BDDESCCOMPL", {Variant(std::string("Desc"))}));
  EXPECT_EQ(cs->GetCHAVE(), 71);
  EXPECT_EQ(cs->GetORDEMOBS(), 2);
  EXPECT_EQ(cs->GetCODOBS(), 41);
  EXPECT_EQ(cs->GetCODAJU(), 9391);
  EXPECT_EQ(cs->GetCODPROD().AsInteger(), 555);
  EXPECT_DOUBLE_EQ(cs->GetBICMS(), 1234.56);
  EXPECT_DOUBLE_EQ(cs->GetALIQICMS(), 18.5);
  EXPECT_DOUBLE_EQ(cs->GetVLRICMS(), 222.22);
  EXPECT_TRUE(cs->GetBENEFICIO());
  EXPECT_EQ(cs->GetORDEMITEM1400(), 3);
  EXPECT_EQ(cs->FieldByName("BDNUMDOCINI").AsInteger(), 123);
  ASSERT_TRUE(cs->SearchKey("BDDESCCOMPL", {Variant(std::string("x"))}));
  EXPECT_EQ(cs->GetCHAVE(), 0);  // series "1'" matches nothing
  EXPECT_TRUE(cs->FieldByName("BDORDEMITEM1400").IsNull());
  de->First();
  EXPECT_EQ(de->GetCHAVE(), 72);
  EXPECT_EQ(de->GetORDEMOBS(), 0);
  EXPECT_FALSE(de->FieldByName("BDBENEFICIO").AsBoolean());
  EXPECT_TRUE(de->FieldByName("BDORDEMITEM1400").IsNull());
  EXPECT_EQ(de->GetCODAJU(), 0);
  ASSERT_EQ(w->GetInconsistencias()->Count(), 2);
  EXPECT_EQ(w->GetInconsistencias()->Itens()[0].FMensagem,
            "Documento 123 - A data do documento se encontra fora do filtro informado (linha 3).");
  EXPECT_EQ(w->GetInconsistencias()->Itens()[1].FMensagem, "Campos insuficientes na linha: 4 de 20 (linha 4).");
}

TEST_F(ImpC197Fixture_I213, NothingToStageSaysSo) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  Arquivo("S,1,2,20240501,PR,1,NF,1B,5102,41,X,,,1,1,1,1,S,,\n");
  auto* w = Importador();
  w->Execute();
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
}

TEST_F(ImpC197Fixture_I213, AnArchivedPeriodStagesNothing) {
  SQL("INSERT INTO TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) VALUES (950, '2024-01-01', '2024-03-01')");
  SQL("INSERT INTO TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) VALUES (951, '2024-01-01', '2024-12-31')");
  // Overlap of the asked dates with a company's archived range.
  struct {
    std::vector<int> Empresas;
    TDateTime Ini, Fim;
    bool Arquivado;
  } wCasos[] = {
      {{950}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), true},  // first day archived
      {{950}, EncodeDate(2024, 3, 2), EncodeDate(2024, 3, 31), false},
      {{950}, EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31), false},
      {{952, 951}, EncodeDate(2024, 6, 1), EncodeDate(2024, 6, 30), true},
      {{}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), false},
  };
  int i = 0;
  for (const auto& c : wCasos)
    EXPECT_EQ(TSQLMGR::TemArquivamentoPeriodo(c.Empresas, c.Ini, c.Fim), c.Arquivado) << "caso " << i++;

  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wTelas;
  TPackagesUtil::RegistraTela("TfrImportacaoC197D197TreeView", [&](const TPedidoTela& p) { wTelas.push_back(p); });
  SQL("INSERT INTO TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) VALUES (930, '2024-03-31', '2024-04-30')");
  Arquivo("S,11222333000181,123,20240305,PR,1,NF,1B,5.102-000,41,SP10090718,Desc,P-1,1234.56,18.5,222.22,0,s,,,3\n");
  auto* w = Importador();
  w->Execute();
  EXPECT_TRUE(wTelas.empty());
  EXPECT_TRUE(wResp.Dialogos().empty());
  EXPECT_EQ(w->GetC197Sai(), nullptr);
  TPackagesUtil::RemoveTela("TfrImportacaoC197D197TreeView");
}

// Bad lines among good ones: each is reported with its number and every reason, nothing of it is
// staged, and the good lines of the same file are staged.
TEST_F(ImpC197Fixture_I213, EachRefusedLineIsReportedWithItsNumberAndNothingOfItIsStaged) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TPackagesUtil::RegistraTela("TfrImportacaoC197D197TreeView", [](const TPedidoTela&) {});
  // A line of the exit with the given date, values (fields 14 to 17) and, when given, item order.
  auto Linha = [](const std::string& prData, const std::string& prBase, const std::string& prAliq,
                  const std::string& prValor, const std::string& prOutros, const char* prItem = nullptr) {
    return "S,11222333000181,123," + prData + ",PR,1,NF,1B,5102,41,SP10090718,Desc," + "P-1," + prBase + "," +
           prAliq + "," + prValor + "," + prOutros + ",N,," + (prItem ? std::string(",") + prItem : std::string());
  };
  const std::string wMuitosDigitos(10 * 1024 * 1024, '9');
  struct TRecusada_I213 {
    std::string Linha;
    std::vector<std::string> Motivos;
  };
  const std::vector<TRecusada_I213> cRecusadas = {
      {Linha("20240305", "12a.34", "18", "1", "0"), {"Valor não numérico no campo base do ICMS: 12a.34"}},
      {Linha("20240305", "1e400", "18", "1", "0"), {"Valor não numérico no campo base do ICMS: 1e400"}},
      {Linha("20240305", wMuitosDigitos, "18", "1", "0"),
       {"Valor fora do limite no campo base do ICMS: " + std::string(30, '9') + "..."}},
      {Linha("20240305", "10", "118", "-1", "x"),
       {"Valor acima de 100 no campo alíquota do ICMS: 118", "Valor negativo no campo valor do ICMS: -1",
        "Valor não numérico no campo outros valores: x"}},
      {Linha("20240305", "10", "18", "1", "0", "-3"),
       {"Valor negativo no campo ordem do item do registro 1400: -3"}},
      {Linha("20240305", "10", "18", "1", "0", "3a"),
       {"Valor não numérico no campo ordem do item do registro 1400: 3a"}},
      {Linha("20240230", "10", "18", "1", "0"), {"Data do documento inválida: 20240230"}},
      {Linha("2024035", "10", "18", "1", "0"), {"Data do documento inválida: 2024035"}},
      {Linha("", "10", "18", "1", "0"), {"Data do documento não informada"}},
      {"S,11222333000181,123,20240305", {"Campos insuficientes na linha: 4 de 20"}},
  };
  std::string wArquivo = Linha("20240301", "100.5", "18", "18.09", "", "2") + "\n";
  std::vector<std::string> wEsperadas;
  for (size_t i = 0; i < cRecusadas.size(); ++i) {
    wArquivo += cRecusadas[i].Linha + "\n";
    for (const auto& m : cRecusadas[i].Motivos) wEsperadas.push_back(m + " (linha " + std::to_string(i + 2) + ").");
  }
  wArquivo += "\n" + Linha("20240331", "", "", "", "7") + "\n";
  Arquivo(wArquivo);
  auto* w = Importador();
  w->Execute();
  TPackagesUtil::RemoveTela("TfrImportacaoC197D197TreeView");
  std::vector<std::string> wMensagens;
  for (const auto& i : w->GetInconsistencias()->Itens()) wMensagens.push_back(i.FMensagem);
  EXPECT_EQ(wMensagens, wEsperadas);
  auto* cs = w->GetC197Sai();
  ASSERT_EQ(cs->RecordCount(), 2);
  EXPECT_EQ(w->GetC197Ent()->RecordCount() + w->GetD197Ent()->RecordCount() + w->GetD197Sai()->RecordCount(), 0);
  cs->First();
  EXPECT_DOUBLE_EQ(cs->GetBICMS(), 100.5);
  EXPECT_DOUBLE_EQ(cs->GetALIQICMS(), 18);
  EXPECT_DOUBLE_EQ(cs->GetVLRICMS(), 18.09);
  EXPECT_DOUBLE_EQ(cs->GetOUTVLR(), 0);
  EXPECT_EQ(cs->GetORDEMITEM1400(), 2);
  // Empty values of the layout are 0.
  cs->Next();
  EXPECT_DOUBLE_EQ(cs->GetBICMS(), 0);
  EXPECT_DOUBLE_EQ(cs->GetOUTVLR(), 7);
  EXPECT_TRUE(cs->FieldByName("BDORDEMITEM1400").IsNull());
}

TEST_F(ImpC197Fixture_I213, APeriodEndingBeforeItStartsStagesNothing) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  Arquivo("S,11222333000181,123,20240305,PR,1,NF,1B,5102,41,SP10090718,Desc,P-1,1,18,1,0,N,,\n");
  auto* w = Importador();
  w->SetDataIni(EncodeDate(2024, 3, 31));
  w->SetDataFim(EncodeDate(2024, 3, 1));
  w->Execute();
  ASSERT_EQ(w->GetInconsistencias()->Count(), 1);
  EXPECT_EQ(w->GetInconsistencias()->Itens()[0].FMensagem,
            "Data final anterior à data inicial do período: 01/03/2024 antes de 31/03/2024: nada foi importado.");
  EXPECT_EQ(w->GetC197Sai(), nullptr);
  EXPECT_TRUE(wResp.Dialogos().empty());
}
