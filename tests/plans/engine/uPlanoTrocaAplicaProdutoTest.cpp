// The plans of a company applied to the product lines of a goods entry being imported, on copies of
// the template database: plan rows stored as the plan screen stores them and loaded by the plan
// manager; the entry, its item line, product lines, complement, withholding and deduction rows
// staged by their managers as an import stages them. The writer's filler is stood in for by a
// callback that reads the line's filter values.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaAplicaProdutoTest {

using M = TOKA_BASE_TPLANOACOESTROCAMGR;
using TAjuste = std::function<void(M&)>;

Currency Moeda(const char* v) { return Currency::Parse(v); }
void Coluna(M& m, const char* c, const Variant& v) { teste::ColunaPlano(m, c, v); }
// A plan row as the plan screen stores it; with prAliqFiltro it fits only lines of that ICMS rate.
void Linha(TComponent& prDono, int prPlano, int prChave, const TAjuste& prAjuste, const char* prAliqFiltro = nullptr) {
  teste::GravaLinhaPlano(prDono, prPlano, prChave, "1", [&](M& m) {
    if (prAliqFiltro) Coluna(m, "BDALIQICMSFIL", Variant(Moeda(prAliqFiltro)));
    prAjuste(m);
  });
}

// The rows a manager shows (its master's), columns joined by "|".
std::vector<std::string> LinhasDe(TDAOFactory* d, const std::vector<const char*>& prColunas) {
  std::vector<std::string> w;
  if (!d->Active()) return w;
  for (d->First(); !d->Eof(); d->Next()) {
    std::string l;
    for (const char* col : prColunas) l += (l.empty() ? "" : "|") + d->FieldByName(col).AsString();
    w.push_back(l);
  }
  return w;
}

enum TComplemento { cpC100, cpD100 };

// A goods entry being imported: header, one item line, its product lines, the complement row's,
// withholding and deduction managers. An exit is staged as a bulk import (its rows carry the
// session); an entry as a single import.
struct TImportacaoProdutos {
  bool Entrada;
  TDAOFactory *H, *I, *P, *S, *R, *D;
  int Empresa, Chave;
  int ChaveSped = 0;
  bool Trocou = false;

  TImportacaoProdutos(TComponent& prDono, bool prEntrada, int prEmpresa, int prChave, TComplemento prComp = cpC100)
      : Entrada(prEntrada), Empresa(prEmpresa), Chave(prChave) {
    if (prEntrada) {
      H = TLancamentoEntradaMGR::CreateMgr(&prDono, false, true);
      I = TLancamentoItemEntradaMGR::CreateMgr(H, false, true);
      P = I->GetAggregate("TOKA_EMP_TMOVPROENTMGR");
      S = prComp == cpC100 ? static_cast<TDAOFactory*>(TOKA_EMP_TC100ENTMGR::CreateMgr(H, false, true))
                           : TOKA_EMP_TD100ENTMGR::CreateMgr(H, false, true);
      R = TRetencaoEntradaMGR::CreateMgr(H, false, true);
      D = TOKA_EMP_TMOVENTDEDMGR::CreateMgr(H, false, true);
    } else {
      H = TLancamentoSaidaMGR::CreateMgr(&prDono, false, true, true);
      I = TLancamentoItemSaidaMGR::CreateMgr(H, false, true, true);
      P = I->GetAggregate("TOKA_EMP_TMOVPROSAIMGR");
      S = prComp == cpC100 ? static_cast<TDAOFactory*>(TOKA_EMP_TC100SAIMGR::CreateMgr(H, false, true, true))
                           : TOKA_EMP_TD100SAIMGR::CreateMgr(H, false, true, true);
      R = TRetencaoSaidaMGR::CreateMgr(H, false, true, true);
      D = TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(H, false, true, true);
    }
    H->AddAggregateDAO({I, S, R, D});
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmpresa);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    H->Post();
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmpresa);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDVLRCONTAB").SetAsCurrency(Moeda("600"));
    I->Post();
  }
  // The complement row as the file gives it: the document's PIS/COFINS totals.
  void Complemento(const char* prPIS, const char* prCOFINS, int prIndFrete = 0) {
    S->Append();
    S->FN("BDCODEMP").SetAsInteger(Empresa);
    S->FN("BDCHAVE").SetAsInteger(Chave);
    S->FN("BDINDFRETE").SetAsInteger(prIndFrete);
    // A D100 has no PIS/COFINS totals.
    if (TField* f = S->FindField("BDVLRTOTPIS")) f->SetAsCurrency(Moeda(prPIS));
    if (TField* f = S->FindField("BDVLRTOTCOFINS")) f->SetAsCurrency(Moeda(prCOFINS));
    S->Post();
  }
  // A product line staged as the writer stages it (left in insert state for the plans).
  void Produto(int prOrdemPro, const char* prValor, const char* prAliqICMS, const char* prPIS = "0",
               const char* prCOFINS = "0") {
    P->Append();
    P->FN("BDCODEMP").SetAsInteger(Empresa);
    P->FN("BDCHAVE").SetAsInteger(Chave);
    P->FN("BDORDEM").SetAsInteger(1);
    P->FN("BDORDEMPRO").SetAsInteger(prOrdemPro);
    P->FN("BDQTDITEM").SetAsFloat(1);
    P->FN("BDVLRITEM").SetAsCurrency(Moeda(prValor));
    P->FN("BDALIQICMS").SetAsCurrency(Moeda(prAliqICMS));
    P->FN("BDVLRPIS").SetAsCurrency(Moeda(prPIS));
    P->FN("BDVLRCOFINS").SetAsCurrency(Moeda(prCOFINS));
  }
  // The writer's filler: the line's key, orders and ICMS rate, the header's series.
  M::TPreencheParametroFiltroTroca Filtro() {
    return [this](TParametroFiltroTroca& p) {
      p.SetiTIPOLAN(Entrada ? tltEntradas : tltSaidas);
      p.SetiCODEMP(P->FN("BDCODEMP").AsInteger());
      p.SetiCHAVE(P->FN("BDCHAVE").AsInteger());
      p.SetiORDEM(P->FN("BDORDEM").AsInteger());
      p.SetiORDEMPROD(P->FN("BDORDEMPRO").AsInteger());
      p.SetcALIQICMSFIL(P->FN("BDALIQICMS").AsCurrency());
      p.SetsSERIE(H->FN("BDSERIE").AsString());
    };
  }
  // The plans over the staged line, then the writer posts it.
  void Aplica(M* m) {
    int wChaveLay = Chave;
    m->AplicaAcoesMovProd(P, Entrada ? tltEntradas : tltSaidas, Filtro(), nullptr, 0, Currency(), H, S, Trocou,
                          wChaveLay, ChaveSped, R, D, TDateTime());
    P->Post();
  }
  std::string Coluna(const char* c) { return P->FN(c).AsString(); }
};

class AplicaProduto : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 9, 202401, 1)");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 10, 202401, 2)");
  }
  // The manager of an import of company prEmpresa with every plan of the company loaded.
  M* Plano(int prEmpresa = 1) {
    auto* m = M::CreateMgr(&FDono, false, false);
    m->SetDAOAcoesExistentes(prEmpresa, 202403, 0, nullptr, tltAmbos, 0);
    return m;
  }
};

TEST_F(AplicaProduto, SemPlanoQueCaibaALinhaFicaComoVeio) {
  // Plan 9 fits only lines at 18 % and would zero everything.
  Linha(FDono, 9, 1, [](M& m) {
    Coluna(m, "BDZERARVLR", Variant("TRUE"));
    Coluna(m, "BDCODNATLANCACAO", Variant(5102));
  }, "18");
  for (int wEmpresa : {1, 2}) {
    // Company 2 has no plans; company 1's line is at 12 %.
    M* m = Plano(wEmpresa);
    TImportacaoProdutos e(FDono, false, wEmpresa, 20);
    e.Produto(1, "100", "12", "1.65", "7.60");
    e.P->FN("BDVLRFCP").SetAsCurrency(Moeda("3"));
    e.P->FN("BDREDBCICMS").SetAsCurrency(Moeda("10"));
    std::vector<std::string> wAntes;
    for (int i = 0; i < e.P->FieldCount(); ++i) wAntes.push_back(e.P->Fields(i).AsString());
    e.Trocou = true;
    e.Aplica(m);
    EXPECT_FALSE(e.Trocou) << wEmpresa;
    // Every column as staged (the session is the writer's post's).
    for (int i = 0; i < e.P->FieldCount(); ++i) {
      if (e.P->Fields(i).FieldName() == "BDSESSAO") continue;
      EXPECT_EQ(e.P->Fields(i).AsString(), wAntes[i]) << wEmpresa << " " << e.P->Fields(i).FieldName();
    }
    EXPECT_EQ(e.ChaveSped, 0);
  }
}

TEST_F(AplicaProduto, NaturezaNovaMarcaATrocaEZeraOFCP) {
  // Both rows compute the FCP at the rate the line has (2 %); row 1 also gives a new nature.
  Linha(FDono, 9, 1, [](M& m) {
    Coluna(m, "BDVALORFCPOPACAO", Variant(2));
    Coluna(m, "BDCODNATLANCACAO", Variant(5102));
  }, "18");
  Linha(FDono, 9, 2, [](M& m) { Coluna(m, "BDVALORFCPOPACAO", Variant(2)); }, "12");
  M* m = Plano();
  struct TCaso {
    const char* Aliq;
    bool Trocou;
    const char* Natureza;
    const char* FCP;
  };
  for (const TCaso& k : {TCaso{"18", true, "5102", "0"}, TCaso{"12", false, "", "2"}}) {
    TImportacaoProdutos e(FDono, true, 1, 21);
    e.Produto(1, "100", k.Aliq);
    e.P->FN("BDBCFCP").SetAsCurrency(Moeda("100"));
    e.P->FN("BDALQFCP").SetAsCurrency(Moeda("2"));
    e.P->FN("BDVLRFCP").SetAsCurrency(Moeda("5"));
    e.Aplica(m);
    EXPECT_EQ(e.Trocou, k.Trocou) << k.Aliq;
    EXPECT_EQ(e.Coluna("BDCODNAT"), k.Natureza) << k.Aliq;
    EXPECT_EQ(e.P->FN("BDVLRFCP").AsCurrency(), Moeda(k.FCP)) << k.Aliq;
  }
}

TEST_F(AplicaProduto, AcoesDaLinhaPorCaso) {
  // One row per case, told apart by the line's ICMS rate.
  Linha(FDono, 9, 1, [](M& m) { Coluna(m, "BDVALORICMSSTACAO", Variant(3)); }, "1");
  Linha(FDono, 9, 2, [](M& m) { Coluna(m, "BDVALORICMSSTACAO", Variant(0)); }, "2");
  Linha(FDono, 9, 3, [](M&) {}, "3");  // no base action: the reduction stays
  Linha(FDono, 9, 4, [](M& m) { Coluna(m, "BDBCICMSACAO", Variant(1)); }, "4");
  Linha(FDono, 9, 5, [](M& m) {
    Coluna(m, "BDBCICMSACAO", Variant(3));
    Coluna(m, "BDALIQREDBCICMS", Variant(Moeda("20")));
  }, "5");
  Linha(FDono, 9, 6, [](M& m) {
    Coluna(m, "BDALIQPISACAO", Variant(4));
    Coluna(m, "BDALIQCOFINSACAO", Variant(5));
  }, "6");
  Linha(FDono, 9, 7, [](M& m) {
    Coluna(m, "BDALIQPISACAO", Variant(4));
    Coluna(m, "BDALIQCOFINSACAO", Variant(4));
  }, "7");
  Linha(FDono, 9, 8, [](M&) {}, "8");  // no rate mode: the line's flag stays
  M* m = Plano();
  struct TCaso {
    const char* Aliq;
    const char* Coluna;
    const char* Esperado;
  };
  const TCaso cCasos[] = {
      {"1", "BDFCPRETIDO", "0"},   {"1", "BDBCFCPRETIDO", "0"}, {"1", "BDALIQFCPRETIDO", "0"},
      {"2", "BDFCPRETIDO", "4"},   {"2", "BDBCFCPRETIDO", "40"}, {"2", "BDALIQFCPRETIDO", "10"},
      {"3", "BDREDBCICMS", "12"},  {"4", "BDREDBCICMS", "0"},    {"5", "BDREDBCICMS", "20"},
      {"6", "BDPISCOFQTD", "TRUE"}, {"7", "BDPISCOFQTD", "FALSE"}, {"8", "BDPISCOFQTD", "TRUE"},
  };
  for (const TCaso& k : cCasos) {
    TImportacaoProdutos e(FDono, false, 1, 22);
    e.Produto(1, "100", k.Aliq);
    e.P->FN("BDFCPRETIDO").SetAsCurrency(Moeda("4"));
    e.P->FN("BDBCFCPRETIDO").SetAsCurrency(Moeda("40"));
    e.P->FN("BDALIQFCPRETIDO").SetAsCurrency(Moeda("10"));
    e.P->FN("BDREDBCICMS").SetAsCurrency(Moeda("12"));
    e.P->FN("BDPISCOFQTD").SetAsString(std::string(k.Aliq) == "8" ? "TRUE" : "FALSE");
    e.Aplica(m);
    const std::string w = e.Coluna(k.Coluna);
    if (std::string(k.Coluna) == "BDPISCOFQTD")
      EXPECT_EQ(w, k.Esperado) << k.Aliq;
    else
      EXPECT_EQ(e.P->FN(k.Coluna).AsCurrency(), Moeda(k.Esperado)) << k.Aliq << " " << k.Coluna;
  }
}

TEST_F(AplicaProduto, NaturezasDePISCOFINSPeloLadoDoLancamento) {
  Linha(FDono, 9, 1, [](M& m) {
    Coluna(m, "BDNATCRECOFINSACAO", Variant(2));
    Coluna(m, "BDCODNATBCCOFACAO", Variant(7));
    Coluna(m, "BDNATRECCOFINSACAO", Variant(2));
    Coluna(m, "BDCODNATRECCOFACAO", Variant(405));
  });
  M* m = Plano();
  TImportacaoProdutos wEntrada(FDono, true, 1, 23);
  wEntrada.Produto(1, "100", "18");
  wEntrada.Aplica(m);
  EXPECT_EQ(wEntrada.Coluna("BDCODNATBC"), "7");
  EXPECT_EQ(wEntrada.P->FindField("BDCODNATREC"), nullptr);
  TImportacaoProdutos wSaida(FDono, false, 1, 24);
  wSaida.Produto(1, "100", "18");
  wSaida.Aplica(m);
  EXPECT_EQ(wSaida.Coluna("BDCODNATREC"), "405");
}

// Withheld PIS at 1 % of the line's value (the composed base of the product value), mode 2.
void RetencaoPIS(TComponent& prDono, int prPlano, int prChave) {
  Linha(prDono, prPlano, prChave, [](M& m) {
    Coluna(m, "BDALIQRETPISACAO", Variant(4));
    Coluna(m, "BDALIQRETPIS", Variant(Moeda("1")));
    Coluna(m, "BDBCRETPISACAO", Variant(3));
    Coluna(m, "BDVALORRETPISACAO", Variant(2));
    Coluna(m, "BDCODRECRETPISACAO", Variant(2));
    Coluna(m, "BDCODRECRETPIS", Variant(5952));
  }, "18");
  teste::GravaBaseComposta(prDono, prPlano, prChave, tiRETPIS, true, {"BDSOMANFPROD"});
}

TEST_F(AplicaProduto, RetencaoModo2SomaCadaLinhaUmaVez) {
  RetencaoPIS(FDono, 9, 1);
  for (bool wDoisPlanos : {false, true}) {
    SCOPED_TRACE(wDoisPlanos ? "two plans" : "one plan");
    // With two plans both matching every line, each line still adds its amount once.
    if (wDoisPlanos) RetencaoPIS(FDono, 10, 1);
    M* m = Plano();
    TImportacaoProdutos e(FDono, false, 1, wDoisPlanos ? 31 : 30);
    // The file's withholding row: the first matched line replaces it.
    e.R->Append();
    e.R->FN("BDCODEMP").SetAsInteger(1);
    e.R->FN("BDCHAVE").SetAsInteger(e.Chave);
    e.R->FN("BDVLRPIS").SetAsCurrency(Moeda("9"));
    e.R->Post();
    std::vector<std::string> wTotais;
    // A line no plan fits (12 %) first: it neither stores nor counts.
    e.Produto(1, "500", "12");
    e.Aplica(m);
    wTotais.push_back(LinhasDe(e.R, {"BDVLRPIS"}).at(0));
    int o = 2;
    for (const char* wValor : {"100", "200", "300"}) {
      e.Produto(o++, wValor, "18");
      e.Aplica(m);
      wTotais.push_back(LinhasDe(e.R, {"BDVLRPIS"}).at(0));
    }
    EXPECT_EQ(wTotais, (std::vector<std::string>{"9", "1", "3", "6"}));
    EXPECT_EQ(LinhasDe(e.R, {"BDCODRECPIS"}), (std::vector<std::string>{"5952"}));
    EXPECT_EQ(e.ChaveSped, e.Chave);
  }
}

TEST_F(AplicaProduto, DeducaoDoINSSENaturezasDeRendimento) {
  // INSS withheld at 11 % of the line's value (mode 2) with its revenue code and the work's CNO; PIS
  // withheld with no nature-of-income action.
  Linha(FDono, 9, 1, [](M& m) {
    Coluna(m, "BDALIQRETINSSACAO", Variant(4));
    Coluna(m, "BDALIQRETINSS", Variant(Moeda("11")));
    Coluna(m, "BDBCRETINSSACAO", Variant(3));
    Coluna(m, "BDVALORRETINSSACAO", Variant(2));
    Coluna(m, "BDCODRECRETINSSACAO", Variant(2));
    Coluna(m, "BDCODRECRETINSS", Variant(2631));
    Coluna(m, "BDCNO", Variant("900012345678"));
    Coluna(m, "BDVALORRETPISACAO", Variant(1));
  }, "18");
  teste::GravaBaseComposta(FDono, 9, 1, tiRETINSS, true, {"BDSOMANFPROD"});
  M* m = Plano();
  TImportacaoProdutos e(FDono, false, 1, 34);
  // The file's withholding row, with a nature of income for PIS.
  e.R->Append();
  e.R->FN("BDCODEMP").SetAsInteger(1);
  e.R->FN("BDCHAVE").SetAsInteger(34);
  e.R->FN("BDNATRENDPIS").SetAsInteger(15001);
  e.R->Post();
  std::vector<std::string> w;
  for (const char* wValor : {"100", "200"}) {
    e.Produto(wValor[0] == '1' ? 1 : 2, wValor, "18");
    e.Aplica(m);
    w.push_back(LinhasDe(e.D, {"BDRETINSS", "BDCODRECINSS", "BDCNO", "BDSESSAO"}).at(0));
  }
  // A new row takes the first line's amount; the second line adds to it.
  const std::string s = std::to_string(e.D->GetSessaoImp());
  EXPECT_EQ(w, (std::vector<std::string>{"11|2631|900012345678|" + s, "33|2631|900012345678|" + s}));
  // Without a nature-of-income action the nature stays.
  EXPECT_EQ(LinhasDe(e.R, {"BDNATRENDPIS"}), (std::vector<std::string>{"15001"}));
}

TEST_F(AplicaProduto, RetencaoNovaNaSessaoDaImportacao) {
  RetencaoPIS(FDono, 9, 1);
  M* m = Plano();
  // Two entries of one bulk import: each gets its own row, stored by its first line.
  TImportacaoProdutos e(FDono, false, 1, 32);
  e.Produto(1, "100", "18");
  e.Aplica(m);
  e.Produto(2, "200", "18");
  e.Aplica(m);
  EXPECT_EQ(LinhasDe(e.R, {"BDCHAVE", "BDVLRPIS", "BDSESSAO"}),
            (std::vector<std::string>{"32|3|" + std::to_string(e.R->GetSessaoImp())}));
  EXPECT_GT(e.R->GetSessaoImp(), 0);
  TImportacaoProdutos f(FDono, false, 1, 33);
  f.ChaveSped = e.ChaveSped;
  f.Produto(1, "400", "18");
  f.Aplica(m);
  EXPECT_EQ(LinhasDe(f.R, {"BDCHAVE", "BDVLRPIS"}), (std::vector<std::string>{"33|4"}));
  ASSERT_TRUE(e.H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(32)}));
  EXPECT_EQ(LinhasDe(e.R, {"BDCHAVE", "BDVLRPIS"}), (std::vector<std::string>{"32|3"}));
}

TEST_F(AplicaProduto, TotaisDoComplementoContamCadaLinhaUmaVez) {
  // Plans 9 and 10 both change the PIS/COFINS of lines at 18 % (PIS 1 %, COFINS 5 % of a base of
  // the line's value); lines at 12 % keep theirs.
  for (int wPlano : {9, 10}) {
    Linha(FDono, wPlano, 1, [](M& m) {
      Coluna(m, "BDALIQPISACAO", Variant(4));
      Coluna(m, "BDALIQPIS", Variant(Moeda("1")));
      Coluna(m, "BDVALORPISACAO", Variant(2));
      Coluna(m, "BDALIQCOFINSACAO", Variant(4));
      Coluna(m, "BDALIQCOFINS", Variant(Moeda("5")));
      Coluna(m, "BDVALORCOFINSACAO", Variant(2));
    }, "18");
  }
  M* m = Plano();
  TImportacaoProdutos e(FDono, false, 1, 40);
  // The document: three lines of PIS 2 + 3 + 5 and COFINS 10 + 15 + 25.
  e.Complemento("10", "50");
  e.Produto(1, "100", "12", "2", "10");
  e.Aplica(m);
  e.Produto(2, "200", "18", "3", "15");
  e.P->FN("BDBCPIS").SetAsCurrency(Moeda("200"));
  e.P->FN("BDBCCOFINS").SetAsCurrency(Moeda("200"));
  e.Aplica(m);
  e.Produto(3, "300", "12", "5", "25");
  e.Aplica(m);
  // Line 2 now PIS 2, COFINS 10: the unmatched lines keep their share, line 2 counts once.
  EXPECT_EQ(LinhasDe(e.S, {"BDVLRTOTPIS", "BDVLRTOTCOFINS"}), (std::vector<std::string>{"9|45"}));
  EXPECT_EQ(LinhasDe(e.P, {"BDORDEMPRO", "BDVLRPIS", "BDVLRCOFINS"}),
            (std::vector<std::string>{"1|2|10", "2|2|10", "3|5|25"}));
}

TEST_F(AplicaProduto, IndicadorDeFreteENaturezaDoFreteNoComplemento) {
  // D100 indicator 0, C100 indicator 5; freight nature from row 1 only.
  Linha(FDono, 9, 1, [](M& m) {
    Coluna(m, "BDORDEMFRETELANC100", Variant(5));
    Coluna(m, "BDCODNATFLANCACAO", Variant(4));
  }, "18");
  Linha(FDono, 9, 2, [](M& m) { Coluna(m, "BDORDEMFRETELANC100", Variant(5)); }, "12");
  M* m = Plano();
  struct TCaso {
    TComplemento Comp;
    const char* Esperado;
  };
  for (const TCaso& k : {TCaso{cpD100, "1|1"}, TCaso{cpC100, "5|1"}}) {
    TImportacaoProdutos e(FDono, true, 1, 50, k.Comp);
    e.Complemento("0", "0", 1);
    e.Produto(1, "100", "12");
    e.Aplica(m);
    EXPECT_EQ(LinhasDe(e.S, {"BDINDFRETE", "BDTROCAINDFRETE"}), (std::vector<std::string>{k.Esperado}));
  }
  // No complement row: none is created without a freight nature; with one it is, in the bulk
  // import's session, its totals those of the line.
  for (const char* wAliq : {"12", "18"}) {
    TImportacaoProdutos e(FDono, false, 1, 51);
    e.Produto(1, "100", wAliq, "1.5", "7");
    e.Aplica(m);
    const auto w = LinhasDe(e.S, {"BDINDFRETE", "BDVLRTOTPIS", "BDVLRTOTCOFINS", "BDSESSAO"});
    if (std::string(wAliq) == "12") {
      EXPECT_TRUE(w.empty());
    } else {
      EXPECT_GT(e.S->GetSessaoImp(), 0);
      EXPECT_EQ(w, (std::vector<std::string>{"5|1,5|7|" + std::to_string(e.S->GetSessaoImp())}));
    }
  }
}

TEST_F(AplicaProduto, DeNovoSobreAsMesmasLinhasDaOsMesmosValores) {
  RetencaoPIS(FDono, 9, 1);
  Linha(FDono, 10, 1, [](M& m) {
    Coluna(m, "BDALIQPISACAO", Variant(4));
    Coluna(m, "BDALIQPIS", Variant(Moeda("1")));
    Coluna(m, "BDVALORPISACAO", Variant(2));
  }, "18");
  const std::vector<const char*> cProd{"BDORDEMPRO", "BDBCPIS", "BDALIQPIS", "BDVLRPIS"};
  std::vector<std::vector<std::string>> wRodadas;
  TImportacaoProdutos e(FDono, false, 1, 60);
  e.Complemento("4", "0");
  for (int o = 1; o <= 2; ++o) {
    e.Produto(o, "100", "18", "2");
    e.P->FN("BDBCPIS").SetAsCurrency(Moeda("100"));
  }
  e.P->Post();
  // Another company's entry with the same lines: never touched.
  TImportacaoProdutos f(FDono, false, 2, 60);
  f.Produto(1, "100", "18", "2");
  f.P->Post();
  for (int wRodada = 0; wRodada < 2; ++wRodada) {
    // The writer hands every staged line again to a new manager.
    M* m = Plano();
    e.ChaveSped = 0;
    ASSERT_TRUE(e.H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(60)}));
    for (e.P->First(); !e.P->Eof(); e.P->Next()) {
      const int wOrdem = e.P->FN("BDORDEMPRO").AsInteger();
      e.P->Edit();
      e.Aplica(m);
      ASSERT_TRUE(e.P->SearchKey("BDORDEMPRO", {Variant(wOrdem)}));
    }
    std::vector<std::string> w = LinhasDe(e.P, cProd);
    for (const auto& l : LinhasDe(e.R, {"BDVLRPIS"})) w.push_back("ret " + l);
    for (const auto& l : LinhasDe(e.S, {"BDVLRTOTPIS"})) w.push_back("tot " + l);
    wRodadas.push_back(w);
  }
  EXPECT_EQ(wRodadas[0], (std::vector<std::string>{"1|100|1|1", "2|100|1|1", "ret 2", "tot 2"}));
  EXPECT_EQ(wRodadas[1], wRodadas[0]);
  ASSERT_TRUE(f.H->SearchKey("BDCODEMP;BDCHAVE", {Variant(2), Variant(60)}));
  EXPECT_EQ(LinhasDe(f.P, {"BDVLRPIS"}), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(LinhasDe(f.R, {"BDVLRPIS"}).empty());
}

// A service entry being imported: header, item lines with their A170 rows, withholding and deduction.
struct TImportacaoServico {
  TLancamentoServicoMGR* H;
  TLancamentoItemServicoMGR* I;
  TOKA_EMP_TA170MGR* A;
  TRetencaoServicoMGR* R;
  TOKA_EMP_TMOVSERDEDMGR* D;
  int Chave;
  bool Trocou = false;

  TImportacaoServico(TComponent& prDono, int prChave, int prTipLan) : Chave(prChave) {
    H = TLancamentoServicoMGR::CreateMgr(&prDono, false, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, false, true);
    A = I->GetOKA_EMP_TA170MGR();
    R = TRetencaoServicoMGR::CreateMgr(H, false, true);
    D = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(H, false, true);
    H->AddAggregateDAO({I, R, D});
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(1);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDTIPLAN").SetAsInteger(prTipLan);
    H->Post();
  }
  // An item line with its ISS (5 % over its whole accounting value) and IRRF.
  void Item(int prOrdem, const char* prContab) {
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(1);
    I->FN("BDCHAVE").SetAsInteger(Chave);
    I->FN("BDORDEM").SetAsInteger(prOrdem);
    I->FN("BDVLRCONTAB").SetAsCurrency(Moeda(prContab));
    I->FN("BDBCISSSER").SetAsCurrency(Moeda(prContab));
    I->FN("BDALIQREDISSSER").SetAsCurrency(Moeda("5"));
    I->FN("BDVLRISSSER").SetAsCurrency(Moeda(prContab) * Moeda("0.05"));
    I->FN("BDVLRIRSER").SetAsCurrency(Moeda("15"));
    I->Post();
  }
  // An A170 row of the current item, staged and handed to the plans, then posted by its writer.
  void A170(M* m, int prNumItem, double prValor) {
    A->Append();
    A->FN("BDCODEMP").SetAsInteger(1);
    A->FN("BDCHAVE").SetAsInteger(Chave);
    A->FN("BDORDEM").SetAsInteger(I->FN("BDORDEM").AsInteger());
    A->FN("BDNUM_ITEM").SetAsInteger(prNumItem);
    A->FN("BDVL_ITEM").SetAsFloat(prValor);
    auto wFiltro = [this](TParametroFiltroTroca& p) {
      p.SetiTIPOLAN(tltServicos);
      p.SetiCODEMP(1);
      p.SetiCHAVE(Chave);
      p.SetiORDEM(A->FN("BDORDEM").AsInteger());
      p.SetsSERIE("1");
    };
    m->AplicaAcoesMovProdSer(A, tltServicos, wFiltro, nullptr, 0, Currency(), H, R, Trocou, D, I);
    A->Post();
  }
};

TEST_F(AplicaProduto, A170TomaSuaParteDoISSDoItem) {
  // PIS of the row at 1.65 % over a base composed of the row's share of the item's ISS base.
  Linha(FDono, 9, 1, [](M& m) {
    m.SetTIPOLAN(tltServicos);
    Coluna(m, "BDALIQPISACAO", Variant(4));
    Coluna(m, "BDALIQPIS", Variant(Moeda("1.65")));
    Coluna(m, "BDBCPISACAO", Variant(3));
    Coluna(m, "BDVALORPISACAO", Variant(2));
  });
  teste::GravaBaseComposta(FDono, 9, 1, tiPIS, true, {"BDSOMABASEISS"});
  M* m = Plano();
  struct TCaso {
    const char* Contab;
    double Valor;
    const char* Base;  // of the row's PIS
    const char* PIS;
    const char* ISS;   // the item's ISS value
  };
  // Half the item; all of it; an item of accounting value 0 (no share, no failure).
  for (const TCaso& k : {TCaso{"1000", 500, "500", "8,25", "50"}, TCaso{"1000", 1000, "1000", "16,5", "50"},
                         TCaso{"0", 300, "0", "0", "0"}}) {
    TImportacaoServico e(FDono, 70, 0);
    e.Item(1, k.Contab);
    e.A170(m, 1, k.Valor);
    EXPECT_EQ(LinhasDe(e.A, {"BDVL_BC_PIS", "BDVL_PIS"}), (std::vector<std::string>{std::string(k.Base) + "|" + k.PIS}))
        << k.Contab;
    // The item keeps its ISS (the row has no ISS action) and takes the row's PIS.
    EXPECT_EQ(LinhasDe(e.I, {"BDBCISSSER", "BDVLRISSSER", "BDVLRPIS"}),
              (std::vector<std::string>{std::string(k.Contab) + "|" + k.ISS + "|" + k.PIS}))
        << k.Contab;
  }
}

TEST_F(AplicaProduto, A170RetencaoModo2SubstituiNoPrimeiroItemESomaDepois) {
  Linha(FDono, 9, 1, [](M& m) {
    m.SetTIPOLAN(tltServicos);
    Coluna(m, "BDALIQRETPISACAO", Variant(4));
    Coluna(m, "BDALIQRETPIS", Variant(Moeda("1")));
    Coluna(m, "BDBCRETPISACAO", Variant(3));
    Coluna(m, "BDVALORRETPISACAO", Variant(2));
    Coluna(m, "BDCODRECRETPISACAO", Variant(2));
    Coluna(m, "BDCODRECRETPIS", Variant(5952));
  });
  teste::GravaBaseComposta(FDono, 9, 1, tiRETPIS, true, {"BDSOMANFPROD"});
  M* m = Plano();
  TImportacaoServico e(FDono, 71, 1);
  // The file's withholding row.
  e.R->Append();
  e.R->FN("BDCODEMP").SetAsInteger(1);
  e.R->FN("BDCHAVE").SetAsInteger(71);
  e.R->FN("BDVLRPIS").SetAsCurrency(Moeda("9"));
  e.R->Post();
  std::vector<std::string> w;
  e.Item(1, "1000");
  e.A170(m, 1, 500);  // replaces: 5
  w.push_back(LinhasDe(e.R, {"BDVLRPIS"}).at(0));
  e.A170(m, 2, 200);  // a second row of item 1 adds: 7
  w.push_back(LinhasDe(e.R, {"BDVLRPIS"}).at(0));
  e.Item(2, "300");
  e.A170(m, 1, 300);  // item 2 adds: 10
  w.push_back(LinhasDe(e.R, {"BDVLRPIS", "BDCODRECPIS"}).at(0));
  EXPECT_EQ(w, (std::vector<std::string>{"5", "7", "10|5952"}));
}

}  // namespace uPlanoTrocaAplicaProdutoTest
}  // namespace escrita
