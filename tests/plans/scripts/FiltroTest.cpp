// The plan-row filters run over stored entries: incoming entries saved through the entry, item,
// product-line and several-rate managers of two companies, plan rows saved through the plan-row
// manager with their nature and NCM lists, and the conditions of each filter part pasted into a
// selection of headers (lan), items (itens) and product lines (pro). What is checked is which
// lines the selection returns.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "plans/scripts/Filtro.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/EntradasOnline.h"
#include "support/Valores.h"

namespace escrita {
namespace FiltroTest {

using teste::Moeda;

const TDateTime cData = EncodeDate(2024, 1, 15);

struct TProdutoFixture {
  int Ordem, CodProd, CST;
  const char* Aliq;
};
struct TItemFixture {
  int CST, CodNat;
  const char* Aliq;
  const char* Valor;
  std::vector<TProdutoFixture> Produtos;
  std::vector<const char*> Aliquotas;  // several-rate rows
};
struct TEntrada {
  int Chave;
  const char* Especie;
  const char* Serie;
  int Modelo, ConsuFinal;
  std::vector<TItemFixture> Itens;
  int Participante = 0;
};

// Company 1: products 7 (NCM 1234) and 8 (NCM 8471); company 2: product 7 under NCM 9999.
const std::vector<TEntrada> cEntradas = {
    {10, "NF", "1", 55, 1,
     {{10, 1102000, "12", "100", {}, {}},
      {20, 1102000, "0", "90", {{1, 7, 10, "17,5"}, {2, 8, 30, "12"}}, {}}}},
    {11, "D'AGUA", "2", 1, 0,
     {{20, 1102000, "17,5", "250", {}, {}}, {10, 1102000, "0", "50", {}, {"17,5", "7"}}},
     45},
    {12, "DAGUA", "3", 65, 0, {{10, 2102000, "0", "100", {}, {}}}},
    {13, "where", "4", 55, 0, {{40, 1102000, "0", "30", {}, {}}}},
};

class Filtro : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    teste::EmpresaComContabilizacaoOnline(Con(), 1);
    teste::EmpresaComContabilizacaoOnline(Con(), 2);
    Con().ExecSQL("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (2102000, '02') "
                  "matching (BDCODNAT)");
    Con().ExecSQL("update or insert into OKA_BASE_TNATOP (BDCODNAT) values (3102000) matching (BDCODNAT)");
    for (const auto& [e, p, n] : {std::tuple{1, "7", "1234"}, {1, "8", "8471"}, {2, "7", "9999"}})
      Con().ExecSQL(std::string("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) values (") +
                    std::to_string(e) + ", '" + p + "', '" + n + "')");
    for (const TEntrada& e : cEntradas) Salva(1, e);
    Salva(2, cEntradas[0]);
  }

  void Salva(int prEmpresa, const TEntrada& e) {
    auto* H = TLancamentoEntradaMGR::CreateMgr(&FDono, true, false);
    H->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
    H->Append();
    H->SetCODEMP(prEmpresa);
    H->SetCHAVE(e.Chave);
    H->FN("BDDATAENTRADAENT").SetAsDateTime(cData);
    H->FN("BDDATAEMISSAO").SetAsDateTime(cData);
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->FN("BDCODSITNF").SetAsInteger(0);
    H->FN("BDESPECIE").SetAsString(e.Especie);
    H->FN("BDSERIE").SetAsString(e.Serie);
    H->FN("BDMODELO").SetAsInteger(e.Modelo);
    H->FN("BDCONSUFINAL").SetAsInteger(e.ConsuFinal);
    if (e.Participante > 0) H->FN("BDCODTER").SetAsInteger(e.Participante);
    H->Post();
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->Inicializa();
    I->SetDataLan(cData);
    I->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
    auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    auto* V = TVarAliqICMSMGR::CreateMgr(&FDono, true, false, false, false, ttmEnt);
    V->CommandText("select * from OKA_EMP_TMOVENTVARALIQ where 1 = 0");
    int wOrdem = 0;
    for (const TItemFixture& it : e.Itens) {
      ++wOrdem;
      I->Append();
      I->SetCODEMP(prEmpresa);
      I->SetCHAVE(e.Chave);
      I->SetORDEM(wOrdem);
      I->FN("BDCODNAT").SetAsInteger(it.CodNat);
      I->SetCODCSTICMS(Variant(it.CST));
      I->SetALIQICMS(Moeda(it.Aliq));
      I->SetVLRCONTAB(Moeda(it.Valor));
      I->Post();
      for (const TProdutoFixture& p : it.Produtos) {
        P->Append();
        P->SetCODEMP(prEmpresa);
        P->SetCHAVE(e.Chave);
        P->SetORDEM(wOrdem);
        P->SetORDEMPRO(p.Ordem);
        P->FN("BDCODPROD").SetAsInteger(p.CodProd);
        P->SetCODCSTICMS(Variant(p.CST));
        P->SetALIQICMS(Moeda(p.Aliq));
        P->SetVLRITEM(Moeda("30"));
        P->Post();
      }
      int wOrdemICMS = 0;
      for (const char* a : it.Aliquotas) {
        V->Append();
        V->SetCODEMP(prEmpresa);
        V->SetCHAVE(e.Chave);
        V->SetORDEM(wOrdem);
        V->SetORDEMICMS(++wOrdemICMS);
        V->SetALIQICMS(Moeda(a).ToDouble());
        V->Post();
      }
    }
  }

  // A plan row saved through the plan-row manager, then loaded by a plan manager as a run loads its
  // plan (every row, with the lists and list flags), positioned on the row.
  TOKA_BASE_TPLANOACOESTROCA* Linha(int prChave, const std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>& prPreenche,
                                    TTipoLancTroca prTipo = tltEntradas) {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(1);
    m->SetCHAVE(prChave);
    m->SetTIPOLAN(prTipo);
    prPreenche(*m);
    m->AtualizaQtdFiltro();
    m->Post();
    return Carrega(prChave, prTipo);
  }
  TOKA_BASE_TPLANOACOESTROCA* Carrega(int prChave, TTipoLancTroca prTipo = tltEntradas) {
    auto* wPlanos = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
    wPlanos->SetDAOAcoesExistentes(1, 202401, 0, nullptr, prTipo, 1);
    TOKA_BASE_TPLANOACOESTROCAMGR* l = wPlanos->GetDAOAcoesExistentes();
    wPlanos->GetRecnoListaChavesExistentes(prChave, l, nullptr, 1);
    return l;
  }
  // The same row read from its table.
  TOKA_BASE_TPLANOACOESTROCA* LeTabela(int prChave) {
    auto* l = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
    l->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 1 and BDCHAVE = " +
                   std::to_string(prChave));
    return l;
  }

  // "entry.item" or "entry.item.line" of the company's lines the conditions select.
  std::set<std::string> Seleciona(const TTextoSQL& prCondicoes, int prEmpresa = 1) {
    TTextoSQL w("select lan.BDCHAVE, itens.BDORDEM, pro.BDORDEMPRO from OKA_EMP_TMOVENT lan "
                "join OKA_EMP_TMOVENTITENS itens on (itens.BDCODEMP = lan.BDCODEMP and itens.BDCHAVE = lan.BDCHAVE) "
                "left outer join OKA_EMP_TMOVPROENT pro on (pro.BDCODEMP = itens.BDCODEMP and pro.BDCHAVE = "
                "itens.BDCHAVE and pro.BDORDEM = itens.BDORDEM) where lan.BDCODEMP = ");
    w << prEmpresa;
    if (!prCondicoes.Vazio()) w << " and " << prCondicoes;
    std::set<std::string> r;
    for (const auto& l : Con().ConsultaSQL(w.Texto()))
      r.insert(l[0].AsStringDef() + "." + l[1].AsStringDef() + (l[2].IsNull() ? "" : "." + l[2].AsStringDef()));
    return r;
  }
};

const std::set<std::string> cTodas = {"10.1", "10.2.1", "10.2.2", "11.1", "11.2", "12.1", "13.1"};

// ---- headers

TEST_F(Filtro, SemFiltrosSoACondicaoDoParticipante) {
  auto* l = Linha(1, [](auto&) {});
  TFiltro f;
  TFiltro::PreencheFiltroLan(f, tltEntradas, *l, {}, "");
  TFiltro::PreencheFiltroItens(f, tltEntradas, *l);
  TFiltro::PreencheFiltroPro(f, tltEntradas, *l, TTextoSQL(), nullptr);
  EXPECT_TRUE(f.FLan.PossuiFiltro());
  EXPECT_FALSE(f.FItens.PossuiFiltro());
  EXPECT_FALSE(f.FMovPro.PossuiFiltro());
  const TTextoSQL w = f.getWhere();
  // One condition, beginning with a blank and without a leading "and".
  EXPECT_EQ(w.Texto().rfind(" (", 0), 0u) << w.Texto();
  EXPECT_NE(Trim(w.Texto()).rfind("and", 0), 0u) << w.Texto();
  EXPECT_EQ(Seleciona(w), cTodas);
  // Emptied, nothing is left to paste.
  f.LimparFiltros();
  EXPECT_FALSE(f.PossuiFiltro());
  EXPECT_TRUE(f.getWhere().Vazio());
}

TEST_F(Filtro, CondicoesDoCabecalho) {
  const int cModelos55[] = {55};
  const int cModelos1e55[] = {1, 55};
  struct {
    const char* Caso;
    std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)> Linha;
    TTipoLancTroca Tipo;
    std::span<const int> Modelos;
    const char* Tabela;
    std::set<std::string> Esperado;
  } wCasos[] = {
      {"species with a quote, any case", [](auto& m) { m.SetESPECIE("d'agua"); }, tltEntradas, {}, "",
       {"11.1", "11.2"}},
      {"series", [](auto& m) { m.SetSERIE("3"); }, tltEntradas, {}, "", {"12.1"}},
      {"participant", [](auto& m) { m.SetCODTER(45); }, tltEntradas, {}, "", {"11.1", "11.2"}},
      {"final consumer 0", [](auto& m) { m.SetCONSUFINALFIL(0); }, tltEntradas, {}, "",
       {"11.1", "11.2", "12.1", "13.1"}},
      {"final consumer 1", [](auto& m) { m.SetCONSUFINALFIL(1); }, tltEntradas, {}, "", {"10.1", "10.2.1", "10.2.2"}},
      {"no consumer condition on the C100 entries", [](auto& m) { m.SetCONSUFINALFIL(1); }, tltEntradas, {},
       "OKA_EMP_TC100ENT", cTodas},
      {"no consumer condition on the C100 exits", [](auto& m) { m.SetCONSUFINALFIL(1); }, tltEntradas, {},
       "OKA_EMP_TC100SAI", cTodas},
      {"no consumer condition for services", [](auto& m) { m.SetCONSUFINALFIL(1); }, tltServicos, {}, "", cTodas},
      {"consumer on another SPED table", [](auto& m) { m.SetCONSUFINALFIL(1); }, tltEntradas, {}, "OKA_EMP_TC500ENT",
       {"10.1", "10.2.1", "10.2.2"}},
      {"one model", [](auto&) {}, tltEntradas, cModelos55, "", {"10.1", "10.2.1", "10.2.2", "13.1"}},
      {"two models", [](auto&) {}, tltEntradas, cModelos1e55, "",
       {"10.1", "10.2.1", "10.2.2", "11.1", "11.2", "13.1"}},
  };
  int wChave = 0;
  for (const auto& c : wCasos) {
    auto* l = Linha(++wChave, c.Linha);
    // The loaded row and the row read from its table (a null consumer filter is none in both).
    for (auto* wLinha : {l, LeTabela(wChave)}) {
      TFiltro f;
      TFiltro::PreencheFiltroLan(f, c.Tipo, *wLinha, c.Modelos, c.Tabela);
      EXPECT_EQ(Seleciona(f.FLan.GetSQL()), c.Esperado) << c.Caso;
      // The header part alone and the combination select the same.
      EXPECT_EQ(Seleciona(f.getWhere()), c.Esperado) << c.Caso;
    }
  }
}

// ---- items and product lines

TEST_F(Filtro, CondicoesDeItensEProdutos) {
  auto* wNaturezas = TOKA_BASE_TPLANOACOESTROCACFOPSMGR::CreateMgr(&FDono, true);
  wNaturezas->CommandText("select * from OKA_BASE_TPLANOACOESTROCACFOPS where 1 = 0");
  struct {
    const char* Caso;
    std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)> Linha;
    bool Itens, Produtos;
    std::vector<int> ListaNaturezas;
    std::set<std::string> Esperado;
  } wCasos[] = {
      {"item CST alone", [](auto& m) { m.SetCODCSTICMSENTFIL(10); }, true, false, {},
       {"10.1", "11.2", "12.1"}},
      {"exit CST is not read for entries", [](auto& m) { m.SetCODCSTICMSSAIFIL(10); }, true, true, {}, cTodas},
      {"product-line CST alone", [](auto& m) { m.SetCODCSTICMSENTFIL(10); }, false, true, {}, {"10.2.1"}},
      // Items without lines by their own CST, items with lines by the line's.
      {"item and product CST together", [](auto& m) { m.SetCODCSTICMSENTFIL(10); }, true, true, {},
       {"10.1", "10.2.1", "11.2", "12.1"}},
      {"nature", [](auto& m) { m.SetCODNAT(2102000); }, true, false, {}, {"12.1"}},
      {"nature list", [](auto&) {}, true, false, {2102000}, {"12.1"}},
      {"a listed nature without classification still filters", [](auto&) {}, true, false, {3102000}, {}},
      {"item rate, on the item or one of its several rates", [](auto& m) { m.SetALIQICMSFIL(Moeda("17,5")); }, true,
       false, {}, {"11.1", "11.2"}},
      {"product-line rate", [](auto& m) { m.SetALIQICMSFIL(Moeda("17,5")); }, false, true, {}, {"10.2.1"}},
      {"value equal to beats less and greater",
       [](auto& m) {
         m.SetVLRIGUALA(Moeda("100"));
         m.SetVLRMENORQUE(Moeda("60"));
         m.SetVLRMAIORQUE(Moeda("200"));
       },
       true, false, {}, {"10.1", "12.1"}},
      {"value between",
       [](auto& m) {
         m.SetVLRMENORQUE(Moeda("200"));
         m.SetVLRMAIORQUE(Moeda("50"));
       },
       true, false, {}, {"10.1", "10.2.1", "10.2.2", "12.1"}},
      {"product", [](auto& m) { m.SetCODPROD(8); }, false, true, {}, {"10.2.2"}},
      {"NCM code", [](auto& m) { m.SetNCMPROD(1234); }, false, true, {}, {"10.2.1"}},
  };
  int wChave = 0;
  for (const auto& c : wCasos) {
    auto* l = Linha(++wChave, c.Linha);
    for (int n : c.ListaNaturezas) {
      wNaturezas->Append();
      wNaturezas->SetCODPLATROCA(1);
      wNaturezas->SetCHAVE(wChave);
      wNaturezas->SetCODNAT(n);
      wNaturezas->Post();
    }
    if (!c.ListaNaturezas.empty()) l = Carrega(wChave);  // loaded again with its list
    // The loaded row, filled twice (the parts do not grow), and the row read from its table.
    TFiltro f;
    for (auto* wLinha : {l, l, LeTabela(wChave)}) {
      if (c.Itens) TFiltro::PreencheFiltroItens(f, tltEntradas, *wLinha);
      if (c.Produtos) TFiltro::PreencheFiltroPro(f, tltEntradas, *wLinha, TTextoSQL(), nullptr);
      EXPECT_EQ(Seleciona(f.getWhere()), c.Esperado) << c.Caso;
    }
  }
}

TEST_F(Filtro, CSTDoItemEDoProdutoComOCabecalho) {
  // The merge keeps the header conditions in front of the alternative.
  auto* l = Linha(1, [](auto& m) {
    m.SetCODCSTICMSENTFIL(10);
    m.SetCONSUFINALFIL(1);
  });
  TFiltro f;
  TFiltro::PreencheFiltroLan(f, tltEntradas, *l, {}, "");
  TFiltro::PreencheFiltroItens(f, tltEntradas, *l);
  TFiltro::PreencheFiltroPro(f, tltEntradas, *l, TTextoSQL(), nullptr);
  EXPECT_EQ(Seleciona(f.getWhere()), (std::set<std::string>{"10.1", "10.2.1"}));
  // A new-rate expression of the SPED builder replaces the row's rate on the product lines.
  auto* r = Linha(2, [](auto& m) { m.SetALIQICMSFIL(Moeda("17,5")); });
  TFiltro::PreencheFiltroPro(f, tltEntradas, *r, TTextoSQL("cast(12 as numeric(15,4))"), nullptr);
  EXPECT_EQ(Seleciona(f.FMovPro.GetSQL()), (std::set<std::string>{"10.2.2"}));
}

TEST_F(Filtro, NCMPorListaOuPorCodigoEmCadaEmpresa) {
  auto* wNCM = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&FDono, "NCM", true, false);
  TEdit_Codigo_Search_KVT wEdit(&FDono);
  wEdit.SetMultiplaSelecao(true);
  auto wSeleciona = [&](TOKA_BASE_TPLANOACOESTROCA& prLinha, int prEmpresa) {
    TFiltro f;
    auto* wEntradas = TLancamentoEntradaMGR::CreateMgr(&FDono, false, false);
    wEntradas->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(prEmpresa));
    TFiltro::PreencheFiltroPro(f, tltEntradas, prLinha, TTextoSQL(), wEntradas);
    return Seleciona(f.getWhere(), prEmpresa);
  };
  // The code: product 7 is under NCM 1234 in company 1 only.
  auto* l = Linha(1, [](auto& m) { m.SetNCMPROD(1234); });
  EXPECT_EQ(wSeleciona(*l, 1), (std::set<std::string>{"10.2.1"}));
  EXPECT_TRUE(wSeleciona(*l, 2).empty());

  // A row with both the code and a list (NCM 8471, whose products the run puts in the work table):
  // the list wins, in the loaded row and in the row read from its table.
  wEdit.SetSelecionados({8471});
  wNCM->save(1, 1, wEdit);
  for (int e : {1, 2})
    Con().ExecSQL("insert into TMP_OKA_TPLANOTROCA_NCM_PROD (BDCODPLATROCA, BDCHAVE, BDCODPROD, BDCODEMP) values (1, "
                  "1, '8', " + std::to_string(e) + ")");
  for (auto* wLinha : {Carrega(1), LeTabela(1)}) {
    EXPECT_EQ(wSeleciona(*wLinha, 1), (std::set<std::string>{"10.2.2"}));
    // Company 2 has no product 8.
    EXPECT_TRUE(wSeleciona(*wLinha, 2).empty());
  }
  // The loader brings the lists of every row of the plan: another row's list does not count.
  auto* wOutra = Linha(2, [](auto& m) { m.SetNCMPROD(1234); });
  for (auto* wLinha : {wOutra, LeTabela(2)}) EXPECT_EQ(wSeleciona(*wLinha, 1), (std::set<std::string>{"10.2.1"}));
}

TEST_F(Filtro, AtividadeMunicipalDosServicos) {
  // A service entry of company 1 whose items carry activities 0 and 5 and none.
  auto* H = TLancamentoServicoMGR::CreateMgr(&FDono, true);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(1);
  H->FN("BDCHAVE").SetAsInteger(30);
  H->FN("BDTIPLAN").SetAsInteger(0);
  H->FN("BDDATAEMISSAO").SetAsDateTime(cData);
  H->FN("BDDT_EXE_SERV").SetAsDateTime(cData);
  H->Post();
  auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true, false);
  I->SetDataLan(cData);
  I->CommandText("select * from OKA_EMP_TMOVSERITENS where 1 = 0");
  const char* wAtividades[] = {"0", "5", ""};
  int wOrdem = 0;
  for (const char* a : wAtividades) {
    I->Append();
    I->SetCODEMP(1);
    I->SetCHAVE(30);
    I->SetORDEM(++wOrdem);
    I->FN("BDCODNAT").SetAsInteger(1102000);
    I->SetVLRCONTAB(Moeda("10"));
    if (*a) I->FN("BDCODATVM").SetAsString(a);
    I->Post();
  }
  auto wItens = [&](TOKA_BASE_TPLANOACOESTROCA& prLinha) {
    TFiltro f;
    TFiltro::PreencheFiltroItens(f, tltServicos, prLinha);
    TTextoSQL w("select itens.BDORDEM from OKA_EMP_TMOVSERITENS itens where itens.BDCODEMP = 1 and itens.BDCHAVE = 30");
    if (f.FItens.PossuiFiltro()) w << " and " << f.FItens.GetSQL();
    std::set<int> r;
    for (const auto& l : Con().ConsultaSQL(w.Texto())) r.insert(l[0].AsInteger());
    return r;
  };
  // A stored 0 is a filter; no activity is none.
  EXPECT_EQ(wItens(*Linha(1, [](auto& m) { m.FN("BDCODATVM").SetAsInteger(0); }, tltServicos)), (std::set<int>{1}));
  EXPECT_EQ(wItens(*Linha(2, [](auto& m) { m.FN("BDCODATVM").SetAsInteger(5); }, tltServicos)), (std::set<int>{2}));
  EXPECT_EQ(wItens(*Linha(3, [](auto&) {}, tltServicos)), (std::set<int>{1, 2, 3}));
  // Service items have no ICMS rate: a rate filter takes no part.
  EXPECT_EQ(wItens(*Linha(4, [](auto& m) { m.SetALIQICMSFIL(Moeda("17,5")); }, tltServicos)),
            (std::set<int>{1, 2, 3}));
  // A row whose activity is not a whole number stops the run with the plan and row named.
  auto* wTexto = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
  wTexto->CommandText("select T.BDCODPLATROCA, T.BDCHAVE, T.BDCODCSTICMSSAIFIL, T.BDCODNAT, T.BDALIQICMSFIL, T.BDVLRIGUALA, "
                      "T.BDVLRMENORQUE, T.BDVLRMAIORQUE, cast('5 or 1=1' as varchar(20)) as BDCODATVM from "
                      "OKA_BASE_TPLANOACOESTROCA T where T.BDCODPLATROCA = 1 and T.BDCHAVE = 3");
  try {
    wItens(*wTexto);
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Atividade municipal do filtro não é um número inteiro (\"5 or 1=1\"): plano 1, "
                                     "chave 3.");
  }
}

// ---- quoted values and the rewrites

TEST_F(Filtro, ValoresEntreAspasNaoMudamOComando) {
  struct {
    const char* Especie;
    const char* Serie;
    std::set<std::string> Esperado;
  } wCasos[] = {
      {"where", "", {"13.1"}},
      {"", "1' or 1", {}},
      {"x')or(1=1", "", {}},
  };
  int wChave = 0;
  for (const auto& c : wCasos) {
    auto* l = Linha(++wChave, [&](auto& m) {
      m.SetESPECIE(c.Especie);
      m.SetSERIE(c.Serie);
    });
    TFiltro f;
    TFiltro::PreencheFiltroLan(f, tltEntradas, *l, {}, "");
    EXPECT_EQ(Seleciona(f.getWhere()), c.Esperado) << c.Especie << c.Serie;
  }
  // A selection whose values hold the words the rewrites look for, rewritten as the builders do:
  // the values stay what they were and still find their entry.
  TTextoSQL s("(lanfil.BDESPECIE = ");
  s.Literal("where");
  s << " or lanfil.BDSERIE = ";
  s.Literal("lanfil.");
  s << ")";
  EXPECT_EQ(Seleciona(WhereSobreLan(s)), (std::set<std::string>{"13.1"}));
  EXPECT_EQ(Seleciona(fRemoveCODNAT(TrocaForaDeLiterais(s, "lanfil.", "lan."))), (std::set<std::string>{"13.1"}));
}

}  // namespace FiltroTest
}  // namespace escrita
