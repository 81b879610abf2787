// The participant an import names when the registry holds several participants of one document:
// the first of them, in the registry's order, whose registration matches (an exempt or missing one
// matching any), exactly the one a walk reading every row of the registry gives; participants
// registered during the run found again, not registered twice; a second run over the stored rows
// choosing alike.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ParticipantesDocumentoRepetidoTest_ {

const std::string cX = "12.345.678/0001-90";
const std::string cY = "22.333.444/0001-05";
const std::string cZ = "33.444.555/0001-81";

class ParticipantesDocumentoRepetidoTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // A participant saved by the registry's own manager, as the host's screen saves it.
  void Guarda(int prCodigo, const std::string& prNome, const std::string& prDoc, const std::string& prIE) {
    auto* t = TTERCEIROMGR::CreateMgr(FDono.get(), true);
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->FN("BDCODTER").SetAsInteger(prCodigo);
    t->FN("BDNOMETER").SetAsString(prNome);
    t->FN("BDCGCTER").SetAsString(prDoc);
    if (!prIE.empty()) t->FN("BDIETER").SetAsString(prIE);
    t->Post();
  }

  void SetUp() override {
    // Three participants of one document (registrations 111, none, 222) and one of another.
    Guarda(501, "Beta", cX, "111");
    Guarda(502, "Gama", cX, "");
    Guarda(503, "Alfa", cX, "222");
    Guarda(504, "Delta", cY, "333");
    ASSERT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCODTER BETWEEN 501 AND 504").AsInt64Def(), 4);
  }

  // One run's staged registry and writer, as the NF-e import makes them.
  struct TExecucao {
    TTERCEIROMGR* T = nullptr;
    TImportacaoCadTerceiros* W = nullptr;
  };
  TExecucao NovaExecucao() {
    TExecucao e;
    e.T = CriaMgrTabela<TTERCEIROMGR>(FDono.get(), LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
    e.T->CommandText("select * from TTERCEIRO");
    auto* r = TTERCEIRO_REFMGR::CreateMgr(e.T, true, true);
    e.T->AddAggregateDAO(r);
    r->SetMasterFields("BDCODTER");
    e.W = new TImportacaoCadTerceiros(FDono.get());
    e.W->FDAOTerceiro = e.T;
    e.W->FDAOTerceiro_Ref = r;
    return e;
  }

  // The participant a walk over every row in the registry's order picks (0: none).
  static int PelaVarredura(TDAOFactory& t, const std::string& prDoc, const std::string& prIE) {
    const std::string wIE = Trim(prIE).empty() ? std::string("ISENTO") : Trim(prIE);
    for (t.First(); !t.Eof(); t.Next()) {
      if (t.FN("BDCGCTER").AsString() != prDoc) continue;
      const std::string wIETer = Trim(t.FN("BDIETER").AsString());
      if (wIE == "ISENTO" || wIETer.empty() || wIETer == wIE) return t.FN("BDCODTER").AsInteger();
    }
    return 0;
  }

  static int Registra(TExecucao& e, const std::string& prDoc, const std::string& prIE, const std::string& prNome) {
    e.W->InicializaVariaveis();
    e.W->SetCNPJ(prDoc);
    e.W->SetIE(prIE);
    e.W->SetNome(prNome);
    return e.W->SetRegistro();
  }

  struct TCaso {
    const char* Ordem;
    std::string Doc, IE;
    int Esperado;  // -1: rows of one document in the order the database gave them, the walk's choice
  };
  // Each case against the walk and the code expected; the registry stands on the row named.
  static void Confere(TExecucao& e, const std::vector<TCaso>& prCasos, const char* prPasso) {
    for (const auto& k : prCasos) {
      e.T->SetIndexFieldNamesProperty(k.Ordem);
      const int wVarredura = PelaVarredura(*e.T, k.Doc, k.IE);
      const int wLinhas = e.T->RecordCount();
      const int wCodigo = Registra(e, k.Doc, k.IE, "Nome do arquivo");
      const std::string wCaso = std::string(prPasso) + ": ordem " + k.Ordem + ", " + k.Doc + " IE '" + k.IE + "'";
      if (k.Esperado >= 0) { EXPECT_EQ(wCodigo, k.Esperado) << wCaso; }
      EXPECT_EQ(wCodigo, wVarredura) << wCaso;
      EXPECT_EQ(e.T->FN("BDCODTER").AsInteger(), wCodigo) << wCaso;
      EXPECT_EQ(e.T->RecordCount(), wLinhas) << wCaso;
    }
  }
};

}  // namespace ParticipantesDocumentoRepetidoTest_

using namespace ParticipantesDocumentoRepetidoTest_;

TEST_F(ParticipantesDocumentoRepetidoTest, TheFirstMatchingParticipantInTheRegistrysOrderIsNamedRunAfterRun) {
  // By code: 501, 502, 503; by name: 503 (Alfa), 501 (Beta), 504, 502 (Gama); by document, the rows
  // of one document in the order they were read.
  const std::vector<TCaso> cCasos = {
      {"BDCODTER", cX, "222", 502}, {"BDCODTER", cX, "111", 501}, {"BDCODTER", cX, "", 501},
      {"BDCODTER", cX, "999", 502}, {"BDNOMETER", cX, "222", 503}, {"BDNOMETER", cX, "111", 501},
      {"BDNOMETER", cX, "", 503},   {"BDNOMETER", cX, "999", 502}, {"BDCGCTER", cX, "", -1},
      {"BDCGCTER", cY, "333", 504}, {"BDNOMETER", cY, "", 504}};
  TExecucao e = NovaExecucao();
  Confere(e, cCasos, "primeira execução");

  // Registered during the run: a new document, and a new registration of a known one.
  const int wLinhas = e.T->RecordCount();
  const int wZ = Registra(e, cZ, "777", "Novo");
  const int wY2 = Registra(e, cY, "444", "Delta filial");
  EXPECT_GT(wZ, 504);
  EXPECT_GT(wY2, 504);
  EXPECT_NE(wZ, wY2);
  EXPECT_EQ(e.T->RecordCount(), wLinhas + 2);
  const std::vector<TCaso> cDepois = {
      {"BDCODTER", cZ, "777", wZ},  {"BDNOMETER", cZ, "", wZ},    {"BDCGCTER", cZ, "777", wZ},
      {"BDCODTER", cY, "444", wY2}, {"BDCODTER", cY, "333", 504}, {"BDCODTER", cY, "", 504},
      {"BDNOMETER", cY, "", 504},   {"BDNOMETER", cY, "444", wY2}, {"BDCODTER", cX, "222", 502}};
  Confere(e, cDepois, "registrados na execução");
  // None of them stored before the confirmation.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TTERCEIRO").AsInt64Def(),
            FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCODTER <> " + std::to_string(wZ) +
                                      " AND BDCODTER <> " + std::to_string(wY2)).AsInt64Def());

  // Another run over the stored rows chooses as the first did.
  TExecucao e2 = NovaExecucao();
  Confere(e2, cCasos, "segunda execução");
}
