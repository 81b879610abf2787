// The rows a plan pass over an imported item line writes into the entry being imported, on copies of
// the template database: plan rows stored as the plan screen stores them, loaded and matched by the
// plan manager; the entry, its item lines and its other rows staged by their managers as an import
// stages them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaLinhasImportacaoTest {

using M = TOKA_BASE_TPLANOACOESTROCAMGR;
using TAjuste = std::function<void(M&)>;
constexpr int cPlano = 9;

Currency Moeda(const char* v) { return Currency::Parse(v); }

// A plan row as the plan screen stores it (told apart by its series).
void Linha(TComponent& prDono, int prChave, const TAjuste& prAjuste) {
  teste::GravaLinhaPlano(prDono, cPlano, prChave, std::to_string(prChave), prAjuste);
}
void Coluna(M& m, const char* c, const Variant& v) { teste::ColunaPlano(m, c, v); }

class LinhasImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 9, 202401, 1)");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (2, 9, 202401, 1)");
  }
  // The manager of an import of company prEmpresa, loaded; the key of the row of series prChave.
  M* Plano(int prEmpresa = 1) {
    auto* m = M::CreateMgr(&FDono, false, false);
    m->SetDAOAcoesExistentes(prEmpresa, 202403, 0, nullptr, tltAmbos, cPlano);
    m->SetCodPlaTroca(cPlano);
    return m;
  }
  static int Casa(M* m, int prSerie, TTipoLancTroca prTipo = tltEntradas) {
    TParametroFiltroTroca p;
    p.SetiTIPOLAN(prTipo);
    p.SetsSERIE(std::to_string(prSerie));
    const int k = m->GetChaveAcoes(&p, cPlano);
    m->SetTipoLan(prTipo);
    return k;
  }
  // The rows a manager holds, columns joined by "|".
  static std::vector<std::string> Linhas(TDAOFactory* d, std::vector<const char*> prColunas) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next()) {
      std::string l;
      for (const char* col : prColunas) l += (l.empty() ? "" : "|") + d->FieldByName(col).AsString();
      w.push_back(l);
    }
    return w;
  }
};

// An incoming entry being imported: header, item lines, D100, D195 and D197 managers.
struct TImportacaoD100 {
  TLancamentoEntradaMGR* H;
  TLancamentoItemEntradaMGR* I;
  TOKA_EMP_TD100ENTMGR* D100;
  TOKA_EMP_TD195ENTMGR* D195;
  Toka_emp_tD197PadraoMGR* D197;

  TImportacaoD100(TComponent& prDono, int prEmpresa, int prChave) {
    H = TLancamentoEntradaMGR::CreateMgr(&prDono, false, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, false, true);
    D100 = TOKA_EMP_TD100ENTMGR::CreateMgr(H, false, true);
    D195 = TOKA_EMP_TD195ENTMGR::CreateMGR(H, false, true);
    D197 = D195->GetDAOOutrasObrigacoesTributaveis();
    H->AddAggregateDAO({I, D100, D195});
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmpresa);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    H->Post();
  }
  void Item(int prOrdem) {
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(H->FN("BDCODEMP").AsInteger());
    I->FN("BDCHAVE").SetAsInteger(H->FN("BDCHAVE").AsInteger());
    I->FN("BDORDEM").SetAsInteger(prOrdem);
    I->FN("BDVLRCONTAB").SetAsCurrency(Moeda("100"));
    I->Post();
  }
  void Observacao(int prOrdem) {
    D195->Append();
    D195->FN("BDCODEMP").SetAsInteger(H->FN("BDCODEMP").AsInteger());
    D195->FN("BDCHAVE").SetAsInteger(H->FN("BDCHAVE").AsInteger());
    D195->FN("BDORDEMOBS").SetAsInteger(prOrdem);
    D195->FN("BDCODOBS").SetAsInteger(7);
    D195->Post();
  }
};

// The D197 work values as a pass resolves them: rate, base and value of the row.
TValoresPassePlano ValoresD197(M* m, int k) {
  TValoresPassePlano v;
  v.CodObsD195 = m->GetCODOBSD195(k);
  v.CodAjuD197 = m->GetCODAJUD197(k);
  v.DescComplD197 = m->GetDESCCOMPLD197(k);
  v.BeneficioD197 = m->GetBENEFICIOD197(k);
  v.AliqD197 = m->GetAliquota(k, Currency(), tiICMSD197, 0, "", false, nullptr, 0, 0, 0);
  v.BaseD197 = m->GetBaseCalc(k, Moeda("200"), tiICMSD197, nullptr, v.AliqD197, Currency(), nullptr, Currency(),
                              Currency(), tltEntradas);
  v.ValorD197 = m->GetValor(k, Currency(), tiICMSD197, v.AliqD197, v.BaseD197);
  return v;
}

TEST_F(LinhasImportacao, ObservacaoD195ComAjusteD197PorPasse) {
  // Row 1: observation 31, adjustment 41, rate 12 % (row's rate), value computed; row 2: the same
  // with value mode 3 (other values).
  for (int wModo : {2, 3})
    Linha(FDono, wModo - 1, [&](M& m) {
      Coluna(m, "BDCODOBSD195", Variant("31"));
      Coluna(m, "BDCODAJUD197", Variant("41"));
      Coluna(m, "BDALIQICMSD197ACAO", Variant(4));
      Coluna(m, "BDALIQICMSD197", Variant(Moeda("12")));
      Coluna(m, "BDVALORICMSD197ACAO", Variant(wModo));
    });
  M* m = Plano();
  TImportacaoD100 e(FDono, 1, 15);
  e.Observacao(1);
  e.Observacao(2);
  e.Item(1);
  e.Item(2);
  // Two matched item lines: two pairs, orders 3 and 4.
  const int k = Casa(m, 1);
  ASSERT_GT(k, 0);
  for (int wItem : {1, 2}) {
    ASSERT_TRUE(e.I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(15), Variant(wItem)}));
    m->SetDadosSpedBlocoD(e.D100, e.I, ValoresD197(m, k), k);
  }
  // Value mode 3 on the same line: base and ICMS 0, the resolved value (0 under this mode) in
  // other values.
  const int k3 = Casa(m, 2);
  m->SetDadosSpedBlocoD(e.D100, e.I, ValoresD197(m, k3), k3);
  EXPECT_EQ(Linhas(e.D195, {"BDCHAVE", "BDORDEMOBS", "BDCODOBS", "BDCODTIPO"}),
            (std::vector<std::string>{"15|1|7|", "15|2|7|", "15|3|31|144", "15|4|31|144", "15|5|31|144"}));
  std::vector<std::string> wAjustes;
  for (e.D195->First(); !e.D195->Eof(); e.D195->Next())
    for (const auto& l : Linhas(e.D197, {"BDORDEMOBS", "BDORDEMOUTOBR", "BDCODAJU", "BDALIQICMS", "BDBICMS",
                                         "BDVLRICMS", "BDOUTVLR", "BDORIGEMPROD"}))
      wAjustes.push_back(l);
  EXPECT_EQ(wAjustes,
            (std::vector<std::string>{"3|1|41|12|200|24|0|1", "4|1|41|12|200|24|0|1", "5|1|41|12|0|0|0|1"}));

  // An entry whose header holds no observation manager: nothing is written.
  auto* wSemObs = TLancamentoEntradaMGR::CreateMgr(&FDono, false, true, true);
  auto* wItens = TLancamentoItemEntradaMGR::CreateMgr(wSemObs, false, true);
  wSemObs->AddAggregateDAO(wItens);
  wSemObs->Append();
  wSemObs->FN("BDCODEMP").SetAsInteger(1);
  wSemObs->FN("BDCHAVE").SetAsInteger(17);
  wSemObs->Post();
  wItens->Append();
  wItens->FN("BDCODEMP").SetAsInteger(1);
  wItens->FN("BDCHAVE").SetAsInteger(17);
  wItens->FN("BDORDEM").SetAsInteger(1);
  wItens->Post();
  const int wAntes = static_cast<int>(Linhas(e.D195, {"BDORDEMOBS"}).size());
  m->SetDadosSpedBlocoD(e.D100, wItens, ValoresD197(m, k), k);
  EXPECT_EQ(static_cast<int>(Linhas(e.D195, {"BDORDEMOBS"}).size()), wAntes);
}

TEST_F(LinhasImportacao, ObservacaoC595ComAjusteC597DoC500) {
  Linha(FDono, 1, [](M& m) {
    Coluna(m, "BDCODOBSC595", Variant("32"));
    Coluna(m, "BDCODAJUC597", Variant("42"));
    Coluna(m, "BDVALORICMSC597ACAO", Variant(3));
  });
  M* m = Plano(2);
  // An incoming C500 entry of company 2 being imported, the C500 manager with its C595 child.
  auto* H = TLancamentoEntradaMGR::CreateMgr(&FDono, false, true, true);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, false, true);
  auto* C500 = TOKA_EMP_TC500ENTDBMGR::CreateMgr(H, false, true);
  auto* C595 = TOKA_EMP_TC195ENTMGR::CreateMGR(C500, false, true);
  C500->SetDAOC595(C595);
  H->AddAggregateDAO({I, C500});
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(2);
  H->FN("BDCHAVE").SetAsInteger(40);
  H->Post();
  I->Append();
  I->FN("BDCODEMP").SetAsInteger(2);
  I->FN("BDCHAVE").SetAsInteger(40);
  I->FN("BDORDEM").SetAsInteger(1);
  I->Post();
  // The entry's C500 row, staged by the C500 writer.
  C500->Append();
  C500->FN("BDCODEMP").SetAsInteger(2);
  C500->FN("BDCHAVE").SetAsInteger(40);
  C500->Post();
  const int k = Casa(m, 1);
  ASSERT_GT(k, 0);
  TValoresPassePlano v;
  v.CodObsC595 = std::stoi(m->GetCODOBSC595(k));
  v.CodAjuC597 = std::stoi(m->GetCODAJUC597(k));
  v.ValorC597 = Moeda("9");
  m->SetDadosSpedBlocoC595(C500, I, v, k);
  EXPECT_EQ(Linhas(C595, {"BDCODEMP", "BDCHAVE", "BDORDEMOBS", "BDCODOBS", "BDCODTIPO", "BDTIPOOPERACAO"}),
            (std::vector<std::string>{"2|40|1|32|144|C595"}));
  // Value mode 3: base and ICMS 0, the value in other values; an incoming C500 is of origin 1.
  EXPECT_EQ(Linhas(C595->GetDAOOutrasObrigacoesTributaveis(),
                   {"BDORDEMOBS", "BDORDEMOUTOBR", "BDCODAJU", "BDBICMS", "BDVLRICMS", "BDOUTVLR", "BDORIGEMPROD"}),
            (std::vector<std::string>{"1|1|42|0|0|9|1"}));
}

TEST_F(LinhasImportacao, RegistroC100DaSaidaEmLote) {
  Linha(FDono, 1, [](M& m) { Coluna(m, "BDZERARVLR", Variant("TRUE")); });
  Linha(FDono, 2, [](M&) {});
  M* m = Plano();
  auto* H = TLancamentoSaidaMGR::CreateMgr(&FDono, false, true, true);
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, false, true, true);
  auto* C = TOKA_EMP_TC100SAIMGR::CreateMgr(H, false, true, true);
  H->AddAggregateDAO({I, C});
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(1);
  H->FN("BDCHAVE").SetAsInteger(25);
  H->Post();
  I->Append();
  I->FN("BDCODEMP").SetAsInteger(1);
  I->FN("BDCHAVE").SetAsInteger(25);
  I->FN("BDORDEM").SetAsInteger(1);
  I->Post();
  const std::string wSessao = std::to_string(H->GetSessaoImp());
  const std::vector<const char*> cColunas{"BDCHAVE", "BDINDFRETE", "BDVLRTOTPIS", "BDVLRTOTCOFINS", "BDVLRFRETE",
                                          "BDSESSAO"};
  // No row yet: appended with the pass's values, the C100 indicator, the freight zeroed, the session.
  TValoresPassePlano v;
  v.ValorPIS = Moeda("6.5");
  v.ValorCOFINS = Moeda("30");
  v.IndFrete = 1;  // a D100's indicator: not for a C100
  v.IndFreteC100 = 2;
  C->Append();
  C->FN("BDVLRFRETE").SetAsCurrency(Moeda("40"));
  m->SetDadosSped(C, I, v, Casa(m, 1, tltSaidas));
  EXPECT_EQ(Linhas(C, cColunas), (std::vector<std::string>{"25|2|6,5|30|0|" + wSessao}));
  // A second pass edits it: no indicator keeps the row's, a row that does not zero keeps the freight.
  TValoresPassePlano v2;
  ASSERT_TRUE(C->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(25)}));
  C->Edit();
  C->FN("BDVLRFRETE").SetAsCurrency(Moeda("40"));
  m->SetDadosSped(C, I, v2, Casa(m, 2, tltSaidas));
  EXPECT_EQ(Linhas(C, cColunas), (std::vector<std::string>{"25|2|0|0|40|" + wSessao}));
}

TEST_F(LinhasImportacao, F500ZeradoFicaIntocado) {
  // The row changes only the revenue nature; a second row takes its own PIS/COFINS rates.
  Linha(FDono, 1, [](M& m) {
    Coluna(m, "BDNATRECCOFINSACAO", Variant(2));
    Coluna(m, "BDCODNATRECCOFACAO", Variant(999));
  });
  Linha(FDono, 2, [](M& m) {
    Coluna(m, "BDALIQPISACAO", Variant(4));
    Coluna(m, "BDALIQPIS", Variant(Moeda("0.65")));
    Coluna(m, "BDALIQCOFINSACAO", Variant(4));
    Coluna(m, "BDALIQCOFINS", Variant(Moeda("3")));
    Coluna(m, "BDVALORPISACAO", Variant(2));
    Coluna(m, "BDVALORCOFINSACAO", Variant(2));
  });
  M* m = Plano();
  auto* F = TOKA_EMP_TF500SAIMGR::CreateMgr(&FDono, false, true, tpMemory);
  auto wF500 = [&](int prOrdem, const char* prBase) {
    F->Append();
    F->FN("BDCODEMP").SetAsInteger(1);
    F->FN("BDCHAVE").SetAsInteger(25);
    F->FN("BDORDEM").SetAsInteger(1);
    F->FN("BDORDEMF500").SetAsInteger(prOrdem);
    F->FN("BDCODNATREC").SetAsInteger(101);
    F->FN("BDBASEPIS").SetAsCurrency(Moeda(prBase));
    F->FN("BDBASECOF").SetAsCurrency(Moeda(prBase));
    F->Post();
  };
  const std::vector<const char*> cColunas{"BDORDEMF500", "BDCODNATREC", "BDALIQPIS", "BDVLRPIS", "BDALIQCOF", "BDVLRCOF"};
  wF500(1, "0");
  TValoresPassePlano v;
  m->SetF500(F, v, Casa(m, 1, tltSaidas), tltSaidas, nullptr);
  EXPECT_EQ(Linhas(F, cColunas), (std::vector<std::string>{"1|101||||"}));
  // A row with amounts is rewritten, its nature kept by a row without nature action.
  wF500(2, "1000");
  TValoresPassePlano v2;
  m->SetF500(F, v2, Casa(m, 2, tltSaidas), tltSaidas, nullptr);
  EXPECT_EQ(Linhas(F, cColunas),
            (std::vector<std::string>{"1|101||||", "2|101|0,65|6,5|3|30"}));
}

// An exit with its withholding and deduction managers, as an import holds them.
struct TImportacaoRetencoes {
  TLancamentoSaidaMGR* H;
  TLancamentoItemSaidaMGR* I;
  TRetencaoSaidaMGR* R;
  TOKA_EMP_TMOVSAIDEDMGR* D;

  // prLote: a bulk import, its rows staged in its session.
  TImportacaoRetencoes(TComponent& prDono, int prEmpresa, int prChave, TDateTime prEmissao, bool prLote = false) {
    H = TLancamentoSaidaMGR::CreateMgr(&prDono, false, true, prLote);
    I = TLancamentoItemSaidaMGR::CreateMgr(H, false, true, prLote);
    R = TRetencaoSaidaMGR::CreateMgr(H, false, true, prLote);
    D = TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(H, false, true, prLote);
    H->AddAggregateDAO({I, R, D});
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmpresa);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDDATAEMISSAO").SetAsDateTime(prEmissao);
    H->Post();
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmpresa);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->Post();
  }
};

TEST_F(LinhasImportacao, RetencoesEDeducaoDoLancamento) {
  // Row 1: only a nature-of-withholding indicator. Row 2: PIS withheld at the row's rate and the
  // INSS revenue code. Row 3: nothing about INSS.
  Linha(FDono, 1, [](M& m) { Coluna(m, "BDRETCODIND_NAT_RET", Variant(3)); });
  Linha(FDono, 2, [](M& m) {
    Coluna(m, "BDVALORRETPISACAO", Variant(2));
    Coluna(m, "BDCODRECRETINSSACAO", Variant(2));
    Coluna(m, "BDCODRECRETINSS", Variant(2631));
  });
  Linha(FDono, 3, [](M&) {});
  M* m = Plano();
  TImportacaoRetencoes e(FDono, 1, 15, EncodeDate(2024, 3, 5));
  // The entry's stored withholding row, with natures of income and the IRRF code.
  e.R->Append();
  e.R->FN("BDCODEMP").SetAsInteger(1);
  e.R->FN("BDCHAVE").SetAsInteger(15);
  e.R->FN("BDVLRIR").SetAsCurrency(Moeda("15"));
  e.R->FN("BDCODRECIR").SetAsInteger(1708);
  e.R->FN("BDNATRENDIRRF").SetAsInteger(17001);
  e.R->FN("BDNATRENDPIS").SetAsInteger(15001);
  e.R->Post();
  const std::vector<const char*> cRet{"BDVLRPIS", "BDVLRIR", "BDCODRECIR", "BDNATRENDPIS", "BDNATRENDIRRF",
                                      "BDCODIND_NAT_RET"};

  // A pass of row 1: the values read from the entry, natures resolved from them (kept), written back.
  auto wPasse = [&](int k) {
    TValoresPassePlano v;
    m->LeDadosRet(e.I, e.R, e.D, v);
    v.NatRendPIS = m->GetCodNatRend(k, v.NatRendPIS.IsNull() ? 0 : v.NatRendPIS.AsInteger(), tiPIS, TDateTime());
    v.NatRendIRRF = m->GetCodNatRend(k, v.NatRendIRRF.IsNull() ? 0 : v.NatRendIRRF.AsInteger(), tiIRRF, TDateTime());
    v.CodRecIRRF = m->GetCodReceita(k, v.CodRecIRRF.IsNull() ? 0 : v.CodRecIRRF.AsInteger(), tiRETIRRF);
    v.CodRecINSS = m->GetCodReceita(k, v.CodRecINSS.IsNull() ? 0 : v.CodRecINSS.AsInteger(), tiRETINSS);
    v.ValorRetPIS = m->GetValor(k, v.ValorRetPIS, tiRETPIS, Moeda("1"), Moeda("100"));
    return v;
  };
  const int k1 = Casa(m, 1, tltSaidas);
  m->SetDadosRet(e.I, e.R, e.D, wPasse(k1), k1, false);
  EXPECT_EQ(Linhas(e.R, cRet), (std::vector<std::string>{"0|15|1708|15001|17001|3"}));
  EXPECT_TRUE(Linhas(e.D, {"BDRETINSS"}).empty());

  // An INSS value with no INSS action and no work indicator, CNO or service type: no deduction.
  const int k3 = Casa(m, 3, tltSaidas);
  TValoresPassePlano v3 = wPasse(k3);
  v3.ValorRetINSS = Moeda("11");
  m->SetDadosRet(e.I, e.R, e.D, v3, k3, false);
  EXPECT_TRUE(Linhas(e.D, {"BDRETINSS"}).empty());
  // With a CNO it is written, the row appended in the import's session.
  v3.CNO = "123456789012";
  m->SetDadosRet(e.I, e.R, e.D, v3, k3, false);
  EXPECT_EQ(Linhas(e.D, {"BDCHAVE", "BDCNO", "BDRETINSS"}), (std::vector<std::string>{"15|123456789012|"}));

  // Row 2: PIS computed, INSS code and value from the pass; the natures still those stored.
  const int k2 = Casa(m, 2, tltSaidas);
  TValoresPassePlano v2 = wPasse(k2);
  v2.ValorRetINSS = Moeda("11");
  m->SetDadosRet(e.I, e.R, e.D, v2, k2, false);
  EXPECT_EQ(Linhas(e.R, cRet), (std::vector<std::string>{"1|15|1708|15001|17001|3"}));
  EXPECT_EQ(Linhas(e.D, {"BDCHAVE", "BDCNO", "BDRETINSS", "BDCODRECINSS"}),
            (std::vector<std::string>{"15|123456789012|11|2631"}));
}

TEST_F(LinhasImportacao, RetencaoNovaLevaASessaoEParametrosDoMes) {
  // The company's EFD-Contribuicoes parameters: cumulative only (1) from March, non-cumulative (0)
  // before.
  c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (1, 1, 202401, 0)");
  c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (1, 2, 202403, 1)");
  Linha(FDono, 1, [](M& m) { Coluna(m, "BDRETCODIND_NAT_RET", Variant(1)); });
  M* m = Plano();
  // One batch, entries of February and of March: each month's parameters give the default.
  for (auto [wChave, wMes, wTipo] : {std::tuple{15, 2, "0"}, std::tuple{16, 3, "1"}, std::tuple{17, 2, "0"}}) {
    TImportacaoRetencoes e(FDono, 1, wChave, EncodeDate(2024, wMes, 5), true);
    const int wSessao = e.H->GetSessaoImp();
    ASSERT_GT(wSessao, 0);
    const int k = Casa(m, 1, tltSaidas);
    TValoresPassePlano v;
    m->LeDadosRet(e.I, e.R, e.D, v);
    m->SetDadosRet(e.I, e.R, e.D, v, k, wChave == 16);
    EXPECT_EQ(Linhas(e.R, {"BDCHAVE", "BDTIPONATREC", "BDSESSAO"}),
              (std::vector<std::string>{std::to_string(wChave) + "|" + wTipo + "|" + std::to_string(wSessao)}))
        << wChave;
  }
}

TEST_F(LinhasImportacao, RetencaoDoServicoDeixaOIRRFNoItem) {
  Linha(FDono, 1, [](M& m) {
    m.SetTIPOLAN(tltServEmi);
    Coluna(m, "BDVALORRETPISACAO", Variant(2));
    Coluna(m, "BDCODNATRENDIRRFACAO", Variant(2));
    Coluna(m, "BDCODNATRENDIRRF", Variant(17099));
  });
  M* m = Plano();
  // A service entry being imported: header, item line and withholdings. The IRRF nature of income
  // stays on the service item: the withholding row does not take it.
  auto* H = TLancamentoServicoMGR::CreateMgr(&FDono, false, true);
  auto* I = TLancamentoItemServicoMGR::CreateMgr(H, false, true);
  auto* R = TRetencaoServicoMGR::CreateMgr(H, false, true);
  H->AddAggregateDAO({I, R});
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(1);
  H->FN("BDCHAVE").SetAsInteger(30);
  H->Post();
  I->Append();
  I->FN("BDCODEMP").SetAsInteger(1);
  I->FN("BDCHAVE").SetAsInteger(30);
  I->FN("BDORDEM").SetAsInteger(1);
  I->Post();
  const int k = Casa(m, 1, tltServEmi);
  ASSERT_GT(k, 0);
  // No matched row: nothing is written.
  m->SetDadosRet(I, R, nullptr, TValoresPassePlano{}, 0, true);
  EXPECT_TRUE(Linhas(R, {"BDCHAVE"}).empty());
  TValoresPassePlano v;
  m->LeDadosRet(I, R, nullptr, v);
  v.ValorRetPIS = m->GetValor(k, v.ValorRetPIS, tiRETPIS, Moeda("1"), Moeda("300"));
  v.NatRendIRRF = m->GetCodNatRend(k, 0, tiIRRF, TDateTime());
  ASSERT_EQ(v.NatRendIRRF.AsInteger(), 17099);
  m->SetDadosRet(I, R, nullptr, v, k, true);
  EXPECT_EQ(Linhas(R, {"BDCHAVE", "BDVLRPIS", "BDNATRENDIRRF"}), (std::vector<std::string>{"30|3|"}));
}

}  // namespace uPlanoTrocaLinhasImportacaoTest
}  // namespace escrita
