// Incurred (F205) and budgeted (F210) costs of a real-estate payment written by their import
// records and checked in the review: CST by number, amounts not given left empty, a cost without
// operation or payment refused.

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>

#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaCustos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace custos_operacao_imobiliaria_test {

class CustosOperacaoImob : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void SetUp() override {
    // An office's tables that key CST 09 and 50 otherwise than by their numbers (kept when the
    // official rows came): the lookup goes by the code, never by the key.
    for (const char* s : {"delete from OKA_BASE_TTABCSTPIS where BDCSTPIS in ('09', '50')",
                          "delete from OKA_BASE_TTABCSTCOF where BDCSTCOF in ('09', '50')",
                          "insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (109, '09')",
                          "insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (150, '50')",
                          "insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (209, '09')",
                          "insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (250, '50')"})
      FBanco.Conexao().ExecSQL(s);
  }
  // Writes one cost through the record of the family, the manager staging it as an import does.
  template <class TRegistro, class TMgr>
  TMgr* Escreve(int prChave, int prOrdemPgto, int prCSTPIS, int prCSTCofins, const char* prCusto) {
    auto* m = TMgr::CreateMgr(FDono.get(), true, true);
    m->Open();
    TRegistro r;
    r.Inicializa(FBanco.Conexao());
    if constexpr (std::is_same_v<TMgr, TOKA_EMP_TMOVOPIMOBCUSINCORMGR>)
      r.SetDaoF205(m);
    else
      r.SetDaoF210(m);
    for (int i = 0; i < 2; ++i) {  // the second cost is read after the reset of the first
      r.InicializaVariaveis();
      r.SetCODEMPLay(1);
      if (prChave > 0) r.SetCHAVELay(prChave);
      if (prOrdemPgto > 0) r.SetORDEMPGTOLay(prOrdemPgto);
      r.SetORDEMCUSTOLay(i + 1);
      r.SetCODCSTPISLay(prCSTPIS);
      r.SetCODCSTCOFLay(prCSTCofins);
      if (prCusto) r.SetVLRCUSTOLay(Currency::Parse(prCusto));
      r.SetVLREXCLUSAOLay(Currency::Parse("-1"));
      r.SetRegistro();
    }
    return m;
  }
};

TEST_F(CustosOperacaoImob, TheCSTIsSearchedByItsNumberAndAmountsNotGivenStayEmpty) {
  auto* m = Escreve<TImportacaoLancamentoOperImobiliariaF205, TOKA_EMP_TMOVOPIMOBCUSINCORMGR>(10, 2, 9, 50, "300.00");
  ASSERT_EQ(m->RecordCount(), 2);
  for (m->First(); !m->Eof(); m->Next()) {
    EXPECT_EQ(m->GetCODCSTPIS(), 109);
    EXPECT_EQ(m->GetCODCSTCOF(), 250);
    EXPECT_EQ(m->GetVLRCUSTO(), Currency(300));
    EXPECT_TRUE(m->FN("BDVLREXCLUSAO").IsNull());
    EXPECT_TRUE(m->FN("BDBASEPIS").IsNull());
  }
  // A CST the registry does not know leaves the code empty.
  auto* o = Escreve<TImportacaoLancamentoOperImobiliariaF210, TOKA_EMP_TMOVOPIMOBCUSORCAMGR>(10, 2, 48, -1, nullptr);
  o->First();
  EXPECT_TRUE(o->FN("BDCODCSTPIS").IsNull());
  EXPECT_TRUE(o->FN("BDCODCSTCOF").IsNull());
  EXPECT_TRUE(o->FN("BDVLRCUSTO").IsNull());
}

TEST_F(CustosOperacaoImob, TheReviewRefusesACostWithoutPaymentAndAnUnknownCST) {
  struct Caso {
    int Chave, OrdemPgto;
    bool Orcado;
    const char* Mensagem;  // nullptr: consistent
  };
  for (const Caso& c : {Caso{10, 2, false, nullptr}, Caso{10, 0, false, "Lançamento de custo incorrido chave: 10, ordem: "},
                        Caso{0, 2, true, "Lançamento de custo orçado chave: "}}) {
    TDAOFactory* m = c.Orcado
                         ? static_cast<TDAOFactory*>(
                               Escreve<TImportacaoLancamentoOperImobiliariaF210, TOKA_EMP_TMOVOPIMOBCUSORCAMGR>(
                                   c.Chave, c.OrdemPgto, 9, 9, "1.00"))
                         : Escreve<TImportacaoLancamentoOperImobiliariaF205, TOKA_EMP_TMOVOPIMOBCUSINCORMGR>(
                               c.Chave, c.OrdemPgto, 9, 9, "1.00");
    m->First();
    TInconsistencias_KVT wLista(nullptr);
    m->GetInconsistenciaRegistroDAO(&wLista);
    SCOPED_TRACE(std::to_string(c.Chave) + "/" + std::to_string(c.OrdemPgto));
    if (!c.Mensagem) {
      EXPECT_EQ(wLista.Count(), 0);
      continue;
    }
    ASSERT_EQ(wLista.Count(), 1);
    EXPECT_EQ(wLista.Items(0).FMensagem.rfind(c.Mensagem, 0), 0u) << wLista.Items(0).FMensagem;
    EXPECT_NE(wLista.Items(0).FMensagem.find("não informado"), std::string::npos);
    EXPECT_EQ(m->CampoInteiro("BDORDEMPGTO") == -1 || m->CampoInteiro("BDCHAVE") == -1, false);
  }
  // A code missing from the registry: the CST is named.
  auto* m = TOKA_EMP_TMOVOPIMOBCUSINCORMGR::CreateMgr(FDono.get(), true, true);
  m->Open();
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(10);
  m->SetORDEMPGTO(2);
  m->SetORDEMCUSTO(1);
  m->SetCODCSTPIS(9);
  m->SetCODCSTCOF(209);
  m->Post();
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistenciaRegistroDAO(&wLista);
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Lançamento de custo incorrido chave: 10, ordem: 2 - CST de PIS inválida para o lançamento!");
}

}  // namespace custos_operacao_imobiliaria_test
}  // namespace escrita
