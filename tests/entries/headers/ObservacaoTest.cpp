// Registry of observations: the import writer, the merge of a staged session into the registry, the
// linking of dependent rows, hand edits and the failure of the merge.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/Observacao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ObservacaoRegistro : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    FBanco.Conexao().ExecSQL(
        "INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS, BDTIPOOBS) VALUES (50, NULL, 'Texto comum', 0)");
  }

  std::string Texto(const std::string& prSQL) {
    Variant v = FBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? std::string("<null>") : v.AsString();
  }
  int Inteiro(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }

  TObservacaoMGR* Staged() { return TObservacaoMGR::CreateMgr(FDono.get(), true, true, true); }

  static void Escreve(TObservacaoMGR* prMgr, int prEmp, int prTipo, const std::string& prTexto,
                      const std::string& prCodExp = "#") {
    TImportacaoObservacao w;
    w.SetObservacaoMGR(prMgr);
    w.InicializaVariaveis();
    w.SetCodEmpLay(prEmp);
    w.SetCodTipoLay(prTipo);
    w.SetTipoObsLay(0);
    w.SetNomeObsLay(prTexto);
    w.SetCodExpLay(prCodExp);
    w.SetRegistro();
    EXPECT_EQ(w.GetAltCodObsLay(), 1);
  }

  // A dependent data object held in memory: company, observation code or text, link mark.
  TDAOFactory* Dependente() {
    auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbDependenteObs", "OKA_BASE_TOBSERVACAO", 0,
                                  tpIntegracao, "");
    d->CommandText(
        "select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCODOBS, cast(null as integer) "
        "as BDALTCODOBS, cast(null as varchar(200)) as BDNOMEOBS from RDB$DATABASE");
    return d;
  }
  static void Linha(TDAOFactory* d, const Variant& prCod, const Variant& prAlt, const std::string& prNome = "") {
    d->Append();
    d->FieldByName("BDCODEMP").SetAsInteger(1);
    d->FieldByName("BDCODOBS").SetAsVariant(prCod);
    d->FieldByName("BDALTCODOBS").SetAsVariant(prAlt);
    if (!prNome.empty()) d->FieldByName("BDNOMEOBS").SetAsString(prNome);
    d->Post();
  }
};

TEST_F(ObservacaoRegistro, SameTextOfAnotherCompanyIsANewRowAndASharedRowIsNeverMatched) {
  auto* m = Staged();
  Escreve(m, 1, 122, "Texto comum");
  Escreve(m, 2, 122, "Texto comum");
  Escreve(m, 1, 122, "Texto comum");  // the same company and text: the same row
  m->AtualizarDadosServidor(false);
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDNOMEOBS = 'Texto comum'"), 3);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP IS NULL"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = 1"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = 2"), 1);
  // New codes lie above the stored ones.
  EXPECT_GT(Inteiro("SELECT MIN(BDCODOBS) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP IS NOT NULL"), 50);
  // A second merge of the same session changes nothing.
  ASSERT_TRUE(m->GravaTemporarioNaBase());
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO"), 3);
}

TEST_F(ObservacaoRegistro, OneExternalCodeOfAnEfdFileKeepsTheLastText) {
  auto* m = Staged();
  Escreve(m, 1, 103, "Primeiro texto", "OBS1");
  Escreve(m, 1, 103, "Segundo texto", "OBS1");
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'OBS1'"), 1);
  EXPECT_EQ(Texto("SELECT BDNOMEOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'OBS1'"), "Segundo texto");
  // Across packets too: a later session with the same external code updates that row.
  auto* m2 = Staged();
  Escreve(m2, 1, 103, "Terceiro texto", "OBS1");
  ASSERT_TRUE(m2->GravaTemporarioNaBase());
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'OBS1'"), 1);
  EXPECT_EQ(Texto("SELECT BDNOMEOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'OBS1'"), "Terceiro texto");
}

TEST_F(ObservacaoRegistro, LinkingWritesRegisteredCodesKeepsUserChoicesAndIgnoresNull) {
  auto* m = Staged();
  Escreve(m, 1, 122, "Observação importada");  // provisional code 1
  auto* d = Dependente();
  Linha(d, 1, Variant());  // linked: provisional code of the session
  Linha(d, 1, 0);          // a user chose code 1 on the review screen: kept
  Linha(d, 999, 1);        // no such observation: "Null", unchanged
  Linha(d, 50, 1);         // a registered code: answered as it is
  m->AddListaDaoDependentes(d);
  m->AtualizarDadosServidor(false);
  EXPECT_TRUE(m->GetVinculouObs());
  const int wCod = Inteiro("SELECT BDCODOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = 1");
  ASSERT_GT(wCod, 50);
  d->First();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), wCod);
  d->Next();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), 1);
  d->Next();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), 999);
  d->Next();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), 50);
  // A second merge does not link again.
  d->First();
  d->Edit();
  d->FieldByName("BDCODOBS").SetAsInteger(1);
  d->Post();
  m->AtualizarDadosServidor(false);
  d->First();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), 1);
}

TEST_F(ObservacaoRegistro, LinkingByTextAndAMissingColumn) {
  auto* m = Staged();
  m->SetTipoVinculoObservacao(tvoDescricao);
  Escreve(m, 1, 122, "Por texto");
  auto* d = Dependente();
  Linha(d, Variant(), Variant(), "Por texto");
  Linha(d, Variant(), Variant(), "Texto comum");  // the shared registry row
  m->AddListaDaoDependentes(d);
  m->AtualizarDadosServidor(false);
  d->First();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), Inteiro("SELECT BDCODOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = 1"));
  d->Next();
  EXPECT_EQ(d->FieldByName("BDCODOBS").AsInteger(), 50);

  auto* wSem = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbSemObs", "OKA_BASE_TOBSERVACAO", 0,
                                   tpIntegracao, "");
  wSem->CommandText("select first 0 cast(null as integer) as BDCODEMP from RDB$DATABASE");
  wSem->Append();
  wSem->FieldByName("BDCODEMP").SetAsInteger(1);
  wSem->Post();
  TVinculoLancamentoObservacaoServidor v(m->GetSessaoImp(), tvoCodigo);
  try {
    v.AddDaoAtualizaDados(wSem);
    FAIL() << "sem exceção";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Programador: A classe 'TDAOFactory' não possui o campo de observação. Campo: BDCODOBS");
  }
}

TEST_F(ObservacaoRegistro, AFailingMergeAnswersFalseWithTheDatabaseText) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("CREATE EXCEPTION EX_TESTE_OBS 'registro recusado'");
  c.ExecSQL("CREATE TRIGGER TBI_TESTE_OBS FOR OKA_BASE_TOBSERVACAO ACTIVE BEFORE INSERT POSITION 9 AS "
            "BEGIN EXCEPTION EX_TESTE_OBS; END");
  auto* m = Staged();
  Escreve(m, 1, 122, "Recusado");
  EXPECT_FALSE(m->GravaTemporarioNaBase());
  EXPECT_NE(m->GetErroGravacao().find("registro recusado"), std::string::npos);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO"), 1);
  // The staged row stays for a later attempt.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE BDSESSAO = " +
                    std::to_string(m->GetSessaoImp())),
            1);
  c.ExecSQL(m->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_BASE_TOBSERVACAO_TEMP"), 0);
}

TEST_F(ObservacaoRegistro, HandEditIsMergedAndRemovedFromTheSameStagingTable) {
  std::unique_ptr<TObservacaoMGR> m(TObservacaoMGR::CreateMgr(nullptr, true, false, false));
  m->GetConsultaObservacaoCodObs(50);
  ASSERT_FALSE(m->IsEmpty());
  m->Edit();
  m->SetNOMEOBS("Texto comum, d'água");
  m->Post();
  m->InsereObservacaoTMP();
  EXPECT_EQ(Texto("SELECT BDNOMEOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODOBS = 50"), "Texto comum, d'água");
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE BDEDITCHAVE = 50"), 1);
  m->DeletaObservacaoTMP();
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE BDEDITCHAVE = 50"), 0);
}

TEST_F(ObservacaoRegistro, ConsultationsKeepSharedRowsAndFindOtherTexts) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (51, 3, 'Da três')");
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (52, 4, 'Da quatro')");
  std::unique_ptr<TObservacaoMGR> m(TObservacaoMGR::CreateMgr(nullptr, false, false, false));
  m->GetConsultaObservacao(TTextoSQL("bdCODEMP = 3"));
  EXPECT_EQ(m->RecordCount(), 2);
  EXPECT_TRUE(TObservacaoMGR::GetObservacao(nullptr, 3, "DA TRÊS", Variant()));
  EXPECT_FALSE(TObservacaoMGR::GetObservacao(nullptr, 3, "DA TRÊS", 51));
  EXPECT_FALSE(TObservacaoMGR::GetObservacao(nullptr, 4, "Da três", Variant()));
  EXPECT_TRUE(TObservacaoMGR::GetObservacao(nullptr, Variant(), "texto COMUM", Variant()));
  EXPECT_FALSE(TObservacaoMGR::GetObservacao(nullptr, 3, "x' or '1'='1", Variant()));
}

}  // namespace

namespace {

TEST_F(ObservacaoRegistro, ReviewScreenChoiceTakesTheRegisteredTextAndIsNotLinkedAgain) {
  auto* d = Dependente();
  Linha(d, 50, 1, "antigo");
  TObservacaoMGR::SetDescricoesObservacao(d, nullptr, false, nullptr);
  EXPECT_EQ(d->FieldByName("BDNOMEOBS").AsString(), "Texto comum");
  EXPECT_EQ(d->FieldByName("BDALTCODOBS").AsInteger(), 0);
  d->Edit();
  d->FieldByName("BDCODOBS").SetAsInteger(404);
  d->Post();
  TObservacaoMGR::SetDescricoesObservacao(d, nullptr, false, nullptr);
  EXPECT_EQ(d->FieldByName("BDNOMEOBS").AsString(), "");
}

}  // namespace

namespace {

TEST_F(ObservacaoRegistro, CompanyZeroStandsForTheSharedRow) {
  auto* m = Staged();
  Escreve(m, 0, 122, "Texto comum");
  Escreve(m, 0, 122, "Nova compartilhada");
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDNOMEOBS = 'Texto comum'"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP IS NULL"), 2);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = 0"), 0);
}

}  // namespace
