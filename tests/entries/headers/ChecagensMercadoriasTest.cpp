// Consistency checks of goods entries: the nature of each item line against the states of company
// and participant (with the import option that fixes it), foreign participants, NFC-e and transport
// exits, the collection city, the NFC-e the recipient does not keep and the header without lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {


// Each test builds one header with its item lines through Monta and passes it to Checa, which runs
// the check on that header and returns the messages for comparison. The database rows seeded in
// SetUp supply the states being compared. A test that wants natures corrected instead of reported
// calls ComOpcaoDeAjuste before it builds the header.
class ChecagensMercadorias : public ::testing::Test {
protected:
  // Declared before FDono, so it is destroyed after it: the managers FDono owns are freed while
  // the database still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Null until ComOpcaoDeAjuste runs. The object belongs to FDono, so this pointer is not to be
  // deleted.
  TOKA_BASE_TACOESINCONSMGR* FAcoes = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // The company (1) and participant 45 share a city of state 26, participant 46 lives in state 11,
  // and participant 47 has a city of state 29 and an empty registration number. The tests draw
  // their same-state, other-state and foreign cases from these three.
  void SetUp() override {
    DefineUsuarioSessao(7, "Maria");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3106200, 'Belo Horizonte', 11)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (9999999, 'Exterior', 29)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Local', '12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Mineiro', '22.345.678/0001-90', 3106200)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Estrangeiro', '', 9999999)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    // Both adjustment switches are on, but the row has no effect on a header until
    // ComOpcaoDeAjuste loads it and Monta hands the plan over.
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDENTAJUCFOP, BDSAIAJUCFOP) VALUES (1, 'TRUE', 'TRUE')");
  }
  // Puts the session user back to 0 with no name, so that user 7 does not carry over into the next
  // test.
  void TearDown() override { DefineUsuarioSessao(0, ""); }

  // Must run before Monta, which hands over the plan only when FAcoes is set; a header built
  // earlier keeps reporting the wrong nature.
  void ComOpcaoDeAjuste() {
    FAcoes = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
    FAcoes->CommandText("select * from OKA_BASE_TACOESINCONS");
  }

  template <class H, class I>
  H* Monta(bool prEntrada, int prTer, const std::string& prSigla, int prModelo, const std::vector<std::string>& prNats,
           const std::string& prEspecie = "NFE", int prCodTipo = 0, const Variant& prCidade = Variant()) {
    H* h = H::CreateMgr(FDono.get(), true, true);
    const std::string t = prEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
    // "first 0" opens the table's structure without any row. The null cast adds bdSIGLAUFTER to
    // the result, so the participant's state can be written on the record below.
    h->CommandText("select first 0 " + t + ".*, cast(null as varchar(2)) as bdSIGLAUFTER from " + t);
    I* it = I::CreateMgr(h, true, true);
    // Registered as an aggregate, the item manager can later be fetched from the header by its
    // class name, as EntradaDeOutroEstado does.
    h->AddAggregateDAO(it);
    h->Append();
    h->SetCODEMP(1);
    h->SetCHAVE(10);
    h->SetCODTER(prTer);
    h->SetESPECIE(prEspecie);
    h->SetMODELO(prModelo);
    h->SetCODTIPO(prCodTipo);
    h->SetNUMDOCINI(Variant("1"));
    h->SetNUMDOCFIM(Variant("1"));
    h->SetDATAEMISSAO(EncodeDate(2024, 3, 1));
    h->FieldByName(prEntrada ? "BDDATAENTRADAENT" : "BDDATASAIDA").SetAsDateTime(EncodeDate(2024, 3, 2));
    // Written for exits alone. The default Variant leaves the city null, which the checks tell
    // apart from a city of 0.
    if (!prEntrada) h->FieldByName("BDCODCID").SetAsVariant(prCidade);
    h->FieldByName("bdSIGLAUFTER").SetAsString(prSigla);
    h->Post();
    // Orders start at 1: natures {"1102000"} give one line with order 1, the number quoted in the
    // expected messages. Company 1 and key 10 repeat the header's values to tie the lines to it.
    int o = 0;
    for (const auto& n : prNats) {
      it->Append();
      it->FieldByName("BDCODEMP").SetAsInteger(1);
      it->FieldByName("BDCHAVE").SetAsInteger(10);
      it->FieldByName("BDORDEM").SetAsInteger(++o);
      it->FieldByName("BDCODNAT").SetAsString(n);
      it->Post();
    }
    h->SetDAONotasExistentes(Variant(1), "");
    if (FAcoes) h->SetOKA_BASE_TACOESINCONSMGR(FAcoes);
    return h;
  }
  // Returns the messages in the order they were reported. When prCats is given, the categories are
  // appended in the same order, so index n of both lists describes the same inconsistency; prCats
  // is not cleared first.
  static std::vector<std::string> Checa(TLancamentoEntSaiMGR* h, std::vector<TCategoriaInconsistencia>* prCats = nullptr) {
    TInconsistencias_KVT L(nullptr);
    h->First();
    h->GetInconsistenciaRegistroDAO(&L);
    std::vector<std::string> w;
    for (const auto& i : L.Itens()) {
      w.push_back(i.FMensagem);
      if (prCats) prCats->push_back(i.FCategoria);
    }
    return w;
  }
  // Fixes the model at 55; only the species varies between entry cases.
  TLancamentoEntradaMGR* Entrada(int prTer, const std::string& prSigla, const std::vector<std::string>& prNats,
                                 const std::string& prEspecie = "NFE") {
    return Monta<TLancamentoEntradaMGR, TLancamentoItemEntradaMGR>(true, prTer, prSigla, 55, prNats, prEspecie);
  }
  // Keeps the species "NFE" even for models 65 and 57, so the differences between exit cases come
  // from model, type code and city.
  TLancamentoSaidaMGR* Saida(int prTer, const std::string& prSigla, int prModelo, const std::vector<std::string>& prNats,
                             int prCodTipo = 0, const Variant& prCidade = Variant()) {
    return Monta<TLancamentoSaidaMGR, TLancamentoItemSaidaMGR>(false, prTer, prSigla, prModelo, prNats, "NFE",
                                                               prCodTipo, prCidade);
  }
};

const std::string cNatInvalidaEnt =
    "Item do lançamento de entrada: chave '10', ordem '1' com natureza de operação inválida!";

// With the company in SP, a supplier from MG makes 1102000 wrong and 2102000 right, while 1102000
// is right for a supplier from SP. With the plan loaded, the same wrong entry reports nothing
// because the check rewrites the line.
TEST_F(ChecagensMercadorias, EntradaDeOutroEstado) {
  EXPECT_EQ(Checa(Entrada(46, "MG", {"1102000"})), (std::vector<std::string>{cNatInvalidaEnt}));
  EXPECT_TRUE(Checa(Entrada(46, "MG", {"2102000"})).empty());
  EXPECT_TRUE(Checa(Entrada(45, "SP", {"1102000"})).empty());
  ComOpcaoDeAjuste();
  auto* H = Entrada(46, "MG", {"1102000"});
  EXPECT_TRUE(Checa(H).empty());
  // Reads the line back from the item manager: 1102000 has become 2102000, so only the first digit
  // changed.
  auto* I = H->GetDaoAgregado("TLancamentoItemEntradaMGR");
  I->First();
  EXPECT_EQ(I->FieldByName("BDCODNAT").AsString(), "2102000");
}

// For state EX an entry nature starting with 1 is accepted and one starting with 5 is refused.
TEST_F(ChecagensMercadorias, ParticipanteEstrangeiro) {
  EXPECT_TRUE(Checa(Entrada(47, "EX", {"1102000"})).empty());
  EXPECT_EQ(Checa(Entrada(47, "EX", {"5102000"})), (std::vector<std::string>{cNatInvalidaEnt}));
  EXPECT_TRUE(Checa(Entrada(47, "EX", {"2916000"})).empty());  // return of goods: first digit 2 passes
}

// Pairs of exits differ in one input. Nature 5102000 to MG passes for model 65 and fails for 55.
// Model 57 without a city passes with type 105 and is refused with type 0. A city of 0 on model 55
// gives a different message from a null city on model 57.
TEST_F(ChecagensMercadorias, SaidasNFCeETransporte) {
  EXPECT_TRUE(Checa(Saida(46, "MG", 65, {"5102000"}, 0, Variant(3106200))).empty());
  EXPECT_EQ(Checa(Saida(46, "MG", 55, {"5102000"}, 0, Variant(3106200))),
            (std::vector<std::string>{
                "Item do lançamento de saída: chave '10', ordem '1' com natureza de operação inválida!"}));
  EXPECT_TRUE(Checa(Saida(46, "MG", 57, {"6352000"}, 105)).empty());
  EXPECT_EQ(Checa(Saida(46, "MG", 57, {"6352000"}, 0)),
            (std::vector<std::string>{"Lançamento de saída - chave '10': Cidade de coleta é obrigatória."}));
  EXPECT_EQ(Checa(Saida(46, "MG", 55, {"6102000"}, 0, Variant(0))),
            (std::vector<std::string>{"Lançamento de saída - chave '10': cidade não informada ou não encontrada na base."}));
}

// The NFC-e is reported under ciNaoMostrar until the parameter row turns its import on; after that
// an identical entry reports nothing. The last case has no item lines at all.
TEST_F(ChecagensMercadorias, NFCeDoDestinatarioESemNatureza) {
  std::vector<TCategoriaInconsistencia> c;
  auto w = Checa(Entrada(45, "SP", {"1102000"}, "NFCe"), &c);
  ASSERT_EQ(w.size(), 1u);
  // A search that starts at position 0 can match only at the beginning, so this checks the prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(w[0].rfind("NFC-e chave ", 0), 0u);
  EXPECT_EQ(c[0], ciNaoMostrar);
  SQL("INSERT INTO TPARGER (BDCODIGO, BDIMPORTANFCE) VALUES (1, 'TRUE')");
  EXPECT_TRUE(Checa(Entrada(45, "SP", {"1102000"}, "NFCe")).empty());
  EXPECT_EQ(Checa(Entrada(45, "SP", {})),
            (std::vector<std::string>{"Lançamento de entrada - chave '10': lançamento sem nenhuma natureza informada!"}));
}

}  // namespace
