// Document details of the adjustments (E113, E240, E313): the import check of a document line
// (access key of the electronic models, product and its "missing product" mark, participant) and
// the E113 rules (model, number, issue date, value, key required by the model).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE311DBMGR.h"
#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace DocumentosAjusteTest_ {

// An access key with its check digit (weights 2 to 9 from the right over the first 43 digits).
std::string ChaveValida(const std::string& prInicio43) {
  // The sum reads exactly 43 digits, so a shorter text would be read past its end and further
  // characters would be ignored.
  int wSoma = 0, wPeso = 2;
  for (int i = 42; i >= 0; --i) {
    wSoma += (prInicio43[static_cast<size_t>(i)] - '0') * wPeso;
    // After weight 9 the cycle starts again at 2. It has eight steps, so the leftmost of the 43
    // digits gets weight 4.
    wPeso = wPeso == 9 ? 2 : wPeso + 1;
  }
  const int wResto = wSoma % 11;
  // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. For
  // cInicio the sum is 155, the remainder 1 and the digit 0.
  return prInicio43 + std::to_string(wResto < 2 ? 0 : 11 - wResto);
}

// A key without its check digit. It serves as it is for the key that is too short, with 9 added
// for the wrong digit, and through ChaveValida for the right one.
const std::string cInicio = "4223010000000000000155001000000001100000001";

// The defaults describe a line that gives no message, so a case names only what it changes.
// Designated initializers must follow the order of declaration, so moving a field here can stop
// the cases from compiling.
struct TLinhaDocumento {
  int Modelo = 50;  // "01"
  std::string Chave = {};
  int Produto = 9;
  int Participante = 10;
  int Numero = 123;
  double Data = 45000;
  double Valor = 10;
  std::string Marca = {};  // BDINCONSISTENTE
  // Nonzero marks the participant as a staged one, which changes the message expected when it is
  // not found.
  int AltCodTer = 0;
};

class DocumentosAjuste : public ::testing::Test {
protected:
  // Members are destroyed in reverse order, so FDono and what it owns go before the database.
  // FConsulta takes FDono in its initializer and therefore has to be declared after it.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TObjListaDAOConsulta* FConsulta = new TObjListaDAOConsulta(FDono.get());
  TOKA_BASE_TTABDOCFISMGR* FModelos = nullptr;

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (30, '55', 'NF-e')");
    // The same model as key 30, but with a trailing blank and under another key. It shows that the
    // key is required by the model's text, while its validation goes by the model's key.
    c.ExecSQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (40, '55 ', 'NF-e')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (50, '01', 'Nota')");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (10, 'Fornecedor', '11.222.333/0001-81')");
    // The product code is stored as text here, and only for company 1, the company Confere passes
    // to the product lookup.
    c.ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD) VALUES (1, '9')");
    FModelos = TOKA_BASE_TTABDOCFISMGR::CreateMgr(FDono.get());
  }

  // Stages one document line under adjustment 5 as the import writes it, checks it and answers the
  // messages.
  template <class TMgr>
  std::vector<std::string> Confere(TMgr* m, const TLinhaDocumento& l, TInconsistencias_KVT& prLista) {
    // The consultation list has to be set first, because the two lookups that follow are taken
    // from it.
    m->SetObjListaDaoConsulta(FConsulta);
    m->SetDAOTerceirosExistentes();
    m->SetDAOExistentes(Variant(1));
    m->Append();
    m->SetCODEMP(1);
    // These two orders, 5 and 2, are the numbers that the expected messages carry.
    m->SetORDEME111220(5);
    m->SetORDEME113240(2);
    m->SetCODDOCFIS(l.Modelo);
    if (!l.Chave.empty()) m->SetCHAVENFE(Variant(l.Chave));
    m->SetCODPROD(l.Produto);
    m->SetCODTER(l.Participante);
    m->SetNUMDOC(l.Numero);
    m->SetDATAEMISAO(TDateTime(l.Data));
    m->SetVLRAJUSTE(l.Valor);
    // The template serves three managers whose fields may differ, so a mark is written only where
    // the field exists. An empty mark or a zero leaves the field untouched.
    if (m->FindField("BDINCONSISTENTE") && !l.Marca.empty()) m->FieldByName("BDINCONSISTENTE").SetAsString(l.Marca);
    if (m->FindField("bdALTCODTER") && l.AltCodTer) m->FieldByName("bdALTCODTER").SetAsInteger(l.AltCodTer);
    m->Post();
    // The messages collect in the caller's list, which stays available for looking at keys and
    // flags. Each call needs a fresh list, or earlier messages would be returned again.
    m->GetInconsistenciaRegistroDAO(&prLista);
    std::vector<std::string> w;
    for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }

  TOKA_EMP_TAJUICMSE113MGR* E113() {
    auto* m = TOKA_EMP_TAJUICMSE113MGR::CreateMGR(FDono.get(), true, true);
    // Model 55 under key 40 can only be recognised through this table.
    m->SetOKA_BASE_TTABDOCFIS(FModelos);
    return m;
  }
};

}  // namespace DocumentosAjusteTest_

using namespace DocumentosAjusteTest_;

TEST_F(DocumentosAjuste, E113Check) {
  const std::string wDoc = "E113 - Identificação dos documentos fiscais de ICMS - ordem E111: 5, ordem 2";
  // The two prefixes differ only in the colon after the last "ordem". That is how the cases tell
  // the common document check from the rules of E113 itself.
  const std::string wReg = "E113 - Identificação dos documentos fiscais de ICMS - ordem E111: 5, ordem: 2";
  std::string wPontuada = ChaveValida(cInicio);
  // The 44 digits are cut into 4, 20 and 20, with a dot and a blank between them and a blank at
  // each end, 48 characters in all. The check must ignore these four.
  wPontuada = " " + wPontuada.substr(0, 4) + "." + wPontuada.substr(4, 20) + " " + wPontuada.substr(24) + " ";
  struct {
    const char* Caso;
    TLinhaDocumento Linha;
    // Compared as a whole, so the order of the messages counts as well as their text.
    std::vector<std::string> Mensagens;
  } wCasos[] = {
      {"complete line", {}, {}},
      // Model 55 under a key outside 30, 31, 36 and 37: the key is required, not validated.
      {"55 without key", {.Modelo = 40}, {wReg + " - Chave eletrônica do documento não informada."}},
      {"key of 43 digits", {.Modelo = 30, .Chave = cInicio}, {wDoc + ": Chave NFe inválida."}},
      {"key with a wrong digit", {.Modelo = 30, .Chave = cInicio + "9"}, {wDoc + ": Chave NFe inválida."}},
      {"valid key", {.Modelo = 30, .Chave = ChaveValida(cInicio)}, {}},
      {"key with dots and blanks", {.Modelo = 30, .Chave = wPontuada}, {}},
      {"model 30 without key", {.Modelo = 30},
       {wDoc + ": Chave NFe inválida.", wReg + " - Chave eletrônica do documento não informada."}},
      {"no product", {.Produto = 0}, {}},
      {"marked product", {.Participante = 0, .Marca = "6"}, {wDoc + ": produto não existente na base ou inconsistente."}},
      {"mark without product", {.Produto = 0, .Participante = 0, .Marca = "6"}, {wDoc + ": participante não informado."}},
      {"no participant", {.Participante = 0}, {wDoc + ": participante não informado."}},
      {"unknown participant", {.Participante = 77}, {wDoc + ": participante não existente na base!"}},
      {"staged participant missing", {.Participante = 77, .AltCodTer = 1},
       {wDoc + ": participante não existente na base ou inconsistente!"}},
      {"issue date 0", {.Data = 0}, {}},
      {"issue date not given", {.Data = -1}, {wReg + " - Data de emissão não informada."}},
      {"model, number and value missing", {.Modelo = 0, .Numero = 0, .Valor = 0},
       {wReg + " - Código do modelo não informado.", wReg + " - Número do documento não informado.",
        wReg + " - Valor de ajuste não pode ser zerado."}},
  };
  TTERCEIROMGR* wEncenados = TTERCEIROMGR::CreateMgr(FDono.get(), false);
  // The staged participants are read from the same table as the existing ones, so 77 is missing
  // from both and only AltCodTer decides which message appears.
  wEncenados->CommandText("select * from TTERCEIRO");
  const std::map<std::string, TDAOFactory*> wListaEncenados = {{"BDCODTER", wEncenados}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Caso);
    // A new manager for each case keeps the line staged by the previous one out of the check.
    auto* m = E113();
    m->SetListaDAOInconsistencias(&wListaEncenados);
    TInconsistencias_KVT wLista(nullptr);
    EXPECT_EQ(Confere(m, k.Linha, wLista), k.Mensagens);
    for (const auto& i : wLista.Itens()) {
      EXPECT_FALSE(i.FFlag);
      EXPECT_EQ(i.FListaPK.Valor("BDORDEME113240").AsInt64Def(), 2);
      // The common check's findings name the review tree's node of block E100.
      EXPECT_EQ(i.FChaveDocumento, i.FMensagem.rfind(wDoc, 0) == 0 ? "APUR=E100" : "") << i.FMensagem;
    }
    if (k.Linha.Marca == "6" && k.Linha.Produto == 0) {
      // With no product on the line, the check replaces mark 6 by 1, and no product message is
      // given.
      EXPECT_EQ(m->FieldByName("BDINCONSISTENTE").AsString(), "1");
    }
  }
}

TEST_F(DocumentosAjuste, E240AndE313DifferOnlyInProductAndDescription) {
  auto* e240 = TOKA_EMP_TAJUICMSSTE240MGR::CreateMGR(FDono.get(), true, true);
  TInconsistencias_KVT w240(nullptr);
  // Both product and participant are missing, yet only the participant is reported: E240 accepts a
  // line without product.
  EXPECT_EQ(Confere(e240, {.Produto = 0, .Participante = 0}, w240),
            (std::vector<std::string>{
                "E240 - Identificação dos documentos fiscais de ICMS ST - ordem E220 5, ordem 2: participante não informado."}));
  EXPECT_EQ(w240.Itens()[0].FChaveDocumento, "APUR=E200");
  EXPECT_NE(e240->FindField("BDDOCFIS"), nullptr);

  auto* e313 = TOKA_EMP_TAJUICMSSTE313MGR::CreateMgr(FDono.get(), true, true);
  TInconsistencias_KVT w313(nullptr);
  // The same missing product is an error for E313. Its messages begin directly with the
  // adjustment's order, without the name of the record.
  EXPECT_EQ(Confere(e313, {.Produto = 0}, w313), (std::vector<std::string>{"5, ordem 2: código do produto não informado."}));
  EXPECT_EQ(w313.Itens()[0].FChaveDocumento, "");
  // A participant and the access key are checked for E313 as for the others.
  auto* e313b = TOKA_EMP_TAJUICMSSTE313MGR::CreateMgr(FDono.get(), true, true);
  TInconsistencias_KVT w313b(nullptr);
  // Model 31 is not among the models inserted by SetUp, yet its key is validated, so the decision
  // rests on the number 31 alone.
  EXPECT_EQ(Confere(e313b, {.Modelo = 31, .Chave = "123", .Participante = 0}, w313b),
            (std::vector<std::string>{"5, ordem 2: Chave NFe inválida.", "5, ordem 2: participante não informado."}));
}

TEST_F(DocumentosAjuste, LookupsComeFromTheConsultationListAndOutliveTheManagerThatFetchedThem) {
  auto* a = E113();
  a->SetObjListaDaoConsulta(FConsulta);
  a->SetDAOTerceirosExistentes();
  a->SetDAOExistentes(Variant(1));
  auto* b = TOKA_EMP_TAJUICMSSTE240MGR::CreateMGR(FDono.get(), true, true);
  b->SetObjListaDaoConsulta(FConsulta);
  b->SetDAOTerceirosExistentes();
  b->SetDAOExistentes(Variant(1));
  // Without this, two null pointers would pass the comparison below.
  ASSERT_NE(a->GetDAOTerceiros(), nullptr);
  EXPECT_EQ(a->GetDAOTerceiros(), b->GetDAOTerceiros());
  EXPECT_EQ(a->GetDAOProdutos(), b->GetDAOProdutos());
  // The code is searched as text, the way TCADPRO_VINC stores it.
  EXPECT_TRUE(a->GetDAOProdutos()->SearchKey("BDCODPROD", {Variant("9")}));
  // Made under the managers' owner: freeing the first manager leaves them to the second.
  TTERCEIROMGR* wTerceiros = a->GetDAOTerceiros();
  delete a;
  EXPECT_EQ(b->GetDAOTerceiros(), wTerceiros);
  // One entry for participants and one for products: the second manager found both in the list and
  // added none.
  EXPECT_EQ(FConsulta->Count(), 2);
  // Equal pointers would not show that the object is still alive, so the lookup is also used after
  // the first manager is gone.
  EXPECT_TRUE(b->GetDAOTerceiros()->SearchKey("BDCODTER", {Variant(10)}));
}
