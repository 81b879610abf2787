// The C195/D195 observation import from a comma-separated file, on small files written by the tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ImportacaoC195D195Test_ {

class ImpC195Fixture_I122 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FArquivo = escrita::teste::PastaDoProcesso() / "observacoes_c195.txt";
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);
  std::vector<TPedidoTela> FTelas;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    TPackagesUtil::RegistraTela("TfrImportacaoC195D195TreeView", [this](const TPedidoTela& p) { FTelas.push_back(p); });
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) SELECT 9401, 'C', BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) SELECT 9402, 'P', BDCODUF FROM TUF WHERE BDSIGLAUF = 'PR'");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (940, 'E', 9401)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (941, 'T', '11.222.333/0001-81', 9402)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (9411, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (9412, '57')");
    // An exit of model 55 (series with a quote) issued on the first day of the period.
    SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDDATAEMISSAO, BDSERIE, BDESPECIE, "
        "BDMODELO) VALUES (940, 81, 941, '123', '2024-03-01', 'A''1', 'NF', 9411)");
    SQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (940, 81, 1, '5102000')");
    SQL("INSERT INTO OKA_EMP_TC195SAI (BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS, BDDESCCOMPL) VALUES (940, 81, 2, 50, 'Já')");
    // An incoming transport entry entered on the last day (issued before the period).
    SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDDATAENTRADAENT, BDDATAEMISSAO, "
        "BDSERIE, BDESPECIE, BDMODELO) VALUES (940, 82, 941, '77', '2024-03-31', '2024-02-20', '', 'CTE', 9412)");
    SQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (940, 82, 1, '1353000')");
    SQL("INSERT INTO OKA_EMP_TD195ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODOBS, BDDESCCOMPL) VALUES (940, 82, 1, 51, 'Dup')");
    // Observation names: the company's, a shared one and another company's.
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (50, 940, 'Própria')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (51, NULL, 'Comum')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (52, 999, 'Alheia')");
  }
  void TearDown() override {
    fs::remove(FArquivo);
    TPackagesUtil::RemoveTela("TfrImportacaoC195D195TreeView");
  }

  void Arquivo(const std::string& prTexto) { std::ofstream(FArquivo, std::ios::binary) << prTexto; }

  TImportacaoLancamentoC195D195MGR* Importador() {
    auto* w = TImportacaoLancamentoC195D195MGR::CreateMgr(FDono.get());
    w->SetCodEmp(940);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(FArquivo.string());
    return w;
  }
  std::vector<std::string> Mensagens(TInconsistencias_KVT* L) {
    std::vector<std::string> w;
    for (int i = 0; i < L->Count(); ++i) w.push_back(L->Items(i).FMensagem);
    return w;
  }
};

// Cancels the run's frame when it shows its first line read.
class TSaidaCancela_I122 : public TSaidaStatus {
public:
  TImportacaoLancamentoC195D195MGR* FImp = nullptr;
  bool FFeito = false;
  void Atualiza(const TEstadoStatus& e) override {
    if (!FFeito && FImp && FImp->GetStatus() && e.FPosicoes[0] == 1) {
      FFeito = true;
      FImp->GetStatus()->Cancela();
    }
  }
  void Encerra(const TEstadoStatus&) override {}
};

}  // namespace ImportacaoC195D195Test_

using namespace ImportacaoC195D195Test_;

TEST_F(ImpC195Fixture_I122, LinesBecomeObservationsOfTheEntriesTheyName) {
  Arquivo(
      // exit, model 55, first day, series with a quote: C195 of the exit, the company's name
      "S,11222333000181,123,20240301,PR,A'1,NF,55,5.102-000,50,Texto um\n"
      // "E" and "s" are incoming; model 57 on the last day: D195 of the incoming entry, shared name
      "E,11.222.333/0001-81,77,20240331,PR,,CTE,57,1.353-000,51,Dup\n"
      "s,11222333000181,77,20240331,PR,,CTE,57,1353000,52,Outra\n"
      // no entry of that number: key 0; an observation of another company has no name here
      "S,11222333000181,999,20240315,PR,A'1,NF,55,5102000,52,Sem\n"
      // ten fields: refused, with its line number
      "S,11222333000181,123,20240301,PR,A'1,NF,55,5102000,50\n"
      // outside the period; a malformed date is refused as an invalid date
      "S,11222333000181,123,20240401,PR,A'1,NF,55,5102000,50,Fora\n"
      "S,11222333000181,124,2024AB01,PR,A'1,NF,55,5102000,50,Fora\n"
      // twelve fields: the text was cut at its comma
      "S,11222333000181,123,20240301,PR,A'1,NF,55,5102000,0,Texto, cortado\n");
  auto* w = Importador();
  w->Execute();
  ASSERT_EQ(FTelas.size(), 1u);
  EXPECT_EQ(FTelas[0].FListaDAO.size(), 4u);
  auto* cs = w->GetDaoC195Sai();
  auto* de = w->GetDaoD195Ent();
  EXPECT_EQ(w->GetDaoC195Ent()->RecordCount(), 0);
  EXPECT_EQ(w->GetDaoD195Sai()->RecordCount(), 0);
  ASSERT_EQ(cs->RecordCount(), 3);
  ASSERT_EQ(de->RecordCount(), 2);

  ASSERT_TRUE(cs->SearchKey("BDDESCCOMPL", {Variant(std::string("Texto um"))}));
  EXPECT_EQ(cs->GetCHAVE(), 81);
  EXPECT_EQ(cs->GetORDEMOBS(), 0);
  EXPECT_EQ(cs->GetCODOBS(), 50);
  EXPECT_EQ(cs->GetCODTIPO(), 163);
  EXPECT_EQ(cs->FieldByName("BDNOMEOBS").AsString(), "Própria");
  EXPECT_EQ(cs->FieldByName("BDNUMDOCINI").AsInteger(), 123);
  ASSERT_TRUE(cs->SearchKey("BDDESCCOMPL", {Variant(std::string("Sem"))}));
  EXPECT_EQ(cs->GetCHAVE(), 0);
  EXPECT_EQ(cs->FieldByName("BDNOMEOBS").AsString(), "");
  ASSERT_TRUE(cs->SearchKey("BDDESCCOMPL", {Variant(std::string("Texto"))}));
  EXPECT_EQ(cs->GetCODOBS(), 0);
  for (de->First(); !de->Eof(); de->Next()) EXPECT_EQ(de->FieldByName("BDCHAVE").AsInteger(), 82);
  ASSERT_TRUE(de->SearchKey("BDDESCCOMPL", {Variant(std::string("Dup"))}));
  EXPECT_EQ(de->FieldByName("BDNOMEOBS").AsString(), "Comum");

  const std::vector<std::string> wAvisos = Mensagens(w->GetInconsistencias());
  EXPECT_EQ(wAvisos, (std::vector<std::string>{
                         "Campos insuficientes na linha: 10 de 11 (linha 5).",
                         "Documento 123 - A data do documento se encontra fora do filtro informado (linha 6).",
                         "Data do documento inválida: 2024AB01 (linha 7).",
                         "Documento 123 - A linha 8 tem mais de 11 campos: a descrição complementar pode ter sido "
                         "cortada numa vírgula"}));

  // The review's checks: no entry, no observation, and the observation the entry already has (the
  // incoming entry's stored rows are those entered in the period).
  TInconsistencias_KVT L(nullptr);
  cs->ExecutaProcessoInconsistencia(&L);
  de->ExecutaProcessoInconsistencia(&L);
  const auto m = Mensagens(&L);
  auto Tem = [&](const std::string& t) { return std::find(m.begin(), m.end(), t) != m.end(); };
  EXPECT_TRUE(Tem("C195 - documento '999': Não foi encontrado o lançamento correspondente.")) << ::testing::PrintToString(m);
  EXPECT_TRUE(Tem("C195 - chave '81', ordem '0': observação não informada.")) << ::testing::PrintToString(m);
  EXPECT_TRUE(Tem("D195 existente: chave - '82', Observação 51 - 'Comum'.")) << ::testing::PrintToString(m);
}

TEST_F(ImpC195Fixture_I122, ConfirmedObservationsTakeOrdersAfterTheStoredOnes) {
  Arquivo("S,11222333000181,123,20240301,PR,A'1,NF,55,5102000,50,Um\n"
          "S,11222333000181,123,20240301,PR,A'1,NF,55,5102000,51,Dois\n"
          "E,11222333000181,77,20240331,PR,,CTE,57,1353000,51,Tres\n");
  auto* w = Importador();
  w->Execute();
  w->GetDaoC195Sai()->CommitRetanning();
  w->GetDaoD195Ent()->CommitRetanning();
  EXPECT_EQ(Inteiro("SELECT BDORDEMOBS FROM OKA_EMP_TC195SAI WHERE BDCHAVE = 81 AND BDDESCCOMPL = 'Um'"), 3);
  EXPECT_EQ(Inteiro("SELECT BDORDEMOBS FROM OKA_EMP_TC195SAI WHERE BDCHAVE = 81 AND BDDESCCOMPL = 'Dois'"), 4);
  EXPECT_EQ(Inteiro("SELECT BDCODTIPO FROM OKA_EMP_TC195SAI WHERE BDCHAVE = 81 AND BDDESCCOMPL = 'Dois'"), 163);
  EXPECT_EQ(Inteiro("SELECT BDORDEMOBS FROM OKA_EMP_TD195ENT WHERE BDCHAVE = 82 AND BDDESCCOMPL = 'Tres'"), 2);
}

TEST_F(ImpC195Fixture_I122, CancellingStillOpensTheReviewAndAnArchivedPeriodReadsNothing) {
  Arquivo("S,11222333000181,123,20240301,PR,A'1,NF,55,5102000,50,Um\n"
          "S,11222333000181,123,20240301,PR,A'1,NF,55,5102000,51,Dois\n");
  TSaidaCancela_I122 wSaida;
  TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  auto* w = Importador();
  wSaida.FImp = w;
  w->Execute();
  TfrStatusProcesso::SetSaidaPadrao(wAnterior);
  ASSERT_EQ(FTelas.size(), 1u);
  EXPECT_EQ(w->GetDaoC195Sai()->RecordCount(), 1);

  // An archived period that touches the range: nothing read, no review.
  SQL("INSERT INTO TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) VALUES (940, '2024-01-01', '2024-03-01')");
  auto* a = Importador();
  a->Execute();
  EXPECT_EQ(FTelas.size(), 1u);
  EXPECT_EQ(a->GetDaoC195Sai(), nullptr);
  EXPECT_TRUE(FResp.Dialogos().empty());
  ASSERT_EQ(a->GetInconsistencias()->Count(), 1);
  // Another company's archive does not stop the run.
  SQL("UPDATE TARQUIVAMENTO_PERIODO SET BDCODEMP = 941");
  auto* b = Importador();
  b->Execute();
  EXPECT_EQ(FTelas.size(), 2u);
}

TEST_F(ImpC195Fixture_I122, NothingToImportSaysSo) {
  Arquivo("S,1,2,20240501,PR,1,NF,55,5102000,41,X\nS,1\n");
  auto* w = Importador();
  w->Execute();
  EXPECT_TRUE(FTelas.empty());
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
}
