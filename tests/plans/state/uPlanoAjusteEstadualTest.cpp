// State adjustment-code plans on copies of the template database: the four kinds, plan headers,
// legal complements of the adjustments, loading of a plan's actions and links, the matching of
// actions against fiscal lines and the SQL conditions of the generated statements, with plans,
// actions and links stored through their managers as the plan screens store them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plans/engine/PlanoTrocaTeste.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "plans/state/uOKA_BASE_TCOMPLEMENTOAJUSTESCDBMGR.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace uPlanoAjusteEstadualTest {

// ---- fixtures through the managers ----------------------------------------------------------------

// A plan header of the kind of prPlano's manager, its code from the server.
template <class TPlano>
int NovoPlano(TComponent& prDono, const std::string& prDescricao, bool prPadrao, int prCodigo = 0) {
  auto* m = TPlano::CreateMgr(&prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(m->TabelaPlano()) << " where 1 = 0";
  m->CommandText(w.Texto());
  m->Append();
  const int wCodigo = prCodigo > 0 ? prCodigo : m->GetChaveServidor(0, 1);
  m->SetCODPLACAT(wCodigo);
  m->SetDESCRICAO(prDescricao);
  m->SetPLANODEFAULT_Bool(prPadrao);
  m->SetREADONLY_Bool(false);
  m->Post();
  return wCodigo;
}

using TColunas = std::map<std::string, Variant>;

// An action of plan prPlano with its columns, its key from the kind's key service (prChave 0) and
// its links: one row per entry of prVinculos, each a map of link columns.
template <class TAcoes>
int NovaAcao(TComponent& prDono, int prPlano, const TColunas& prColunas,
             const std::vector<TColunas>& prVinculos = {}, int prChave = 0) {
  auto* m = TAcoes::CreateMgr(&prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(m->TabelaAcoes()) << " where 1 = 0";
  m->CommandText(w.Texto());
  m->Append();
  m->SetCODPLACAT(prPlano);
  int wChave = prChave;
  if (wChave <= 0) wChave = m->GetChaveServidor(prPlano, 0, 1);
  m->SetCHAVE(wChave);
  for (const auto& [c, v] : prColunas) m->FieldByName(c).SetAsVariant(v);
  m->Post();
  if (!prVinculos.empty()) {
    auto* v = m->DAOVinc();
    TTextoSQL l("select * from ");
    l.Identificador(m->TabelaAcoesVinc()) << " where 1 = 0";
    v->CommandText(l.Texto());
    int wOrdem = 0;
    for (const auto& cols : prVinculos) {
      v->Append();
      v->SetCODPLACAT(prPlano);
      v->SetCHAVE(wChave);
      v->SetORDEM(++wOrdem);
      for (const auto& [c, x] : cols) v->FieldByName(c).SetAsVariant(x);
      v->Post();
    }
  }
  return wChave;
}

// Codes of the official ICMS CST table every database has.
constexpr int cCST000 = 1, cCST060 = 9;

// A product of the registry with its EAN, the code and search description a supplier knows it by,
// and the company's own code and unit value.
void NovoProduto(TComponent& prDono, int prEmpresa, int prProduto, const std::string& prDesc, const std::string& prEan,
                 int prFornecedor, const std::string& prCodFornecedor, const std::string& prCodProprio,
                 double prValorUni, bool prNovoNoCadastro = true) {
  if (prNovoNoCadastro) {
  std::unique_ptr<TDAOFactory> p(TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTCADPRO", "TCADPRO", 0, tpTable, ""));
  p->CommandText("select * from TCADPRO where 1 = 0");
  p->Append();
  p->FieldByName("BDCODPROD").SetAsInteger(prProduto);
  p->FieldByName("BDDESCRICAOUNICA").SetAsString(prDesc);
  p->FieldByName("BDCODIGOEAN").SetAsString(prEan);
  p->Post();
  }
  if (prFornecedor > 0) {
    std::unique_ptr<TDAOFactory> f(
        TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTCADPRO_PART", "TCADPRO_PART", 0, tpTable, ""));
    f->CommandText("select * from TCADPRO_PART where 1 = 0");
    f->Append();
    f->FieldByName("BDCODPROD").SetAsInteger(prProduto);
    f->FieldByName("BDCODTER").SetAsInteger(prFornecedor);
    f->FieldByName("BDCODENTRADA").SetAsString(prCodFornecedor);
    f->FieldByName("BDDESCPRODBUSCA").SetAsString(prDesc);
    f->Post();
  }
  auto* v = TCADPRO_VINCMGR::CreateMgr(&prDono, true);
  v->CommandText("select * from TCADPRO_VINC where 1 = 0");
  v->Append();
  v->FieldByName("BDCODEMP").SetAsInteger(prEmpresa);
  v->FieldByName("BDCODPROD").SetAsString(std::to_string(prProduto));
  v->FieldByName("BDCODSAIDA").SetAsString(prCodProprio);
  v->FieldByName("BDVALORUNI").SetAsFloat(prValorUni);
  v->Post();
}

void NovoInsumo(int prEmpresa, int prProduto, int prInsumo, double prQtd) {
  std::unique_ptr<TDAOFactory> i(
      TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTCADPRO_INSUMOS", "TCADPRO_INSUMOS", 0, tpTable, ""));
  i->CommandText("select * from TCADPRO_INSUMOS where 1 = 0");
  i->Append();
  i->FieldByName("BDCODEMP").SetAsInteger(prEmpresa);
  i->FieldByName("BDCODPROD").SetAsInteger(prProduto);
  i->FieldByName("BDCODINSUMO").SetAsInteger(prInsumo);
  i->FieldByName("BDQTDCONSUMO").SetAsFloat(prQtd);
  i->Post();
}

// The host's SEF-SC filter screen, told apart by its class name.
class TTelaFiltroSEFSC : public TComponent {
public:
  TTelaFiltroSEFSC() : TComponent(nullptr) {}
  std::string_view ClassName() const override { return "TfrFiltroPlanoSEFSC"; }
};

// ---- kinds ----------------------------------------------------------------------------------------

TEST(PlanoAjusteEstadual, TiposDePlano) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  struct Caso {
    TOKA_BASE_TPLANOACOESCATPadrao* Mgr;
    const char* Desc;
    const char* Plano;
    const char* Acoes;
    const char* Vinc;
    const char* Campo;
    int Tipo, TipoAuto;
  };
  const Caso wCasos[] = {
      {TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, false), "portaria CAT 66/2018", "OKA_BASE_TPLANOCATSP",
       "OKA_BASE_TPLANOACOESCATSP", "OKA_BASE_TVINCPLANOCATSP", "bdCODPLACATSP", 146, 147},
      {TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&d, false), "portaria SEF 377/2019", "OKA_BASE_TPLANOSEFSC",
       "OKA_BASE_TPLANOACOESSEFSC", "OKA_BASE_TVINCPLANOSEFSC", "bdCODPLASEFSC", 148, 149},
      {TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(&d, false), "PE - C177 GIAF", "OKA_BASE_TPLANOC177",
       "OKA_BASE_TPLANOACOESC177", "OKA_BASE_TVINCPLANOC177", "BDCODPLAC177", 151, 152},
      {TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false), "Ajustes C197/C597/D197", "OKA_BASE_TPLANOAJUSTE",
       "OKA_BASE_TPLANOACOESAJUSTE", "OKA_BASE_TVINCACAOAJUSTE", "BDCODPLAAJUSTE", 166, 167},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Desc);
    EXPECT_EQ(c.Mgr->DescPlano(), c.Desc);
    EXPECT_EQ(c.Mgr->TabelaPlano(), c.Plano);
    EXPECT_EQ(c.Mgr->TabelaAcoes(), c.Acoes);
    EXPECT_EQ(c.Mgr->TabelaAcoesVinc(), c.Vinc);
    EXPECT_EQ(c.Mgr->FieldCodPlaCat(), c.Campo);
    EXPECT_EQ(c.Mgr->TipoLancamento(), c.Tipo);
    EXPECT_EQ(c.Mgr->TipoLancamentoAutomatico(), c.TipoAuto);
    ASSERT_NE(c.Mgr->DAOVinc(), nullptr);
    EXPECT_EQ(c.Mgr->DAOVinc()->Owner(), c.Mgr);
    EXPECT_TRUE(SameText(c.Mgr->DAOVinc()->FieldCodPlaCat(), c.Campo));
    // A second Inicializa gives the same kind, and forgets the objects of a run.
    c.Mgr->Inicializa();
    EXPECT_EQ(c.Mgr->TabelaAcoes(), c.Acoes);
    EXPECT_EQ(c.Mgr->DAOAcoesExistentes(), nullptr);
  }
  // Only the AJUSTE structure-only manager comes with its link manager.
  EXPECT_EQ(TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgrFirst0(&d, false)->DAOVinc(), nullptr);
  EXPECT_EQ(TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgrFirst0(&d, false)->DAOVinc(), nullptr);
  EXPECT_EQ(TOKA_BASE_TPLANOACOESC177MGR::CreateMgrFirst0(&d, false)->DAOVinc(), nullptr);
  auto* wAj0 = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgrFirst0(&d, false);
  ASSERT_NE(wAj0->DAOVinc(), nullptr);
  EXPECT_NE(wAj0->DAOCOMPLEMENTOAJUSTE(), nullptr);
  // Link managers: SEF-SC and C177 answer 1, the base 0.
  EXPECT_EQ(TOKA_BASE_TVINCPLANOSEFSCMGR::CreateMgr(&d, false)->GetChaveServidor(0, 1), 1);
  EXPECT_EQ(TOKA_BASE_TVINCPLANOC177MGR::CreateMgr(&d, false)->GetChaveServidor(7, 3), 1);
  EXPECT_EQ(TOKA_BASE_TVINCPLANOCATSPMGR::CreateMgr(&d, false)->GetChaveServidor(7, 3), 0);
}

TEST(PlanoAjusteEstadual, ColunasDasAcoesPorTipo) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  const int wSP = NovoPlano<TOKA_BASE_TPLANOCATSPMGR>(d, "SP", false);
  const int wSC = NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "SC", false);
  const int wAj = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  // SEF-SC and AJUSTE have no such columns: a value given in a where-expression still reads 0.
  NovaAcao<TOKA_BASE_TPLANOACOESCATSPMGR>(d, wSP, {{"BDLANCAREM", Variant(1)}, {"BDTIPCALC", Variant(3)}});
  NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {{"BDMOVIMENTO", Variant(1)}});
  NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {{"BDMOVIMENTO", Variant(2)}});
  auto* sp = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, false);
  sp->CarregaDAOAcoesExistentes(wSP, 1, "TOutro", TTextoSQL());
  EXPECT_EQ(sp->DAOAcoesExistentes()->GetLANCAREM(), 1);
  EXPECT_EQ(sp->DAOAcoesExistentes()->GetTIPCALC(), 3);
  for (TOKA_BASE_TPLANOACOESCATPadrao* m :
       {static_cast<TOKA_BASE_TPLANOACOESCATPadrao*>(TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&d, false)),
        static_cast<TOKA_BASE_TPLANOACOESCATPadrao*>(TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false))}) {
    TTextoSQL w("select A.*, 1 as BDLANCAREM, 3 as BDTIPCALC from ");
    w.Identificador(m->TabelaAcoes()) << " A";
    m->CommandText(w.Texto());
    ASSERT_FALSE(m->IsEmpty());
    EXPECT_EQ(m->GetLANCAREM(), 0) << m->ClassName();
    EXPECT_EQ(m->GetTIPCALC(), 0) << m->ClassName();
  }
  // A dataset without the plan column keeps the plan code last set or read.
  auto* sem = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, false);
  sem->CommandText("select BDCHAVE from OKA_BASE_TPLANOACOESCATSP");
  sem->SetCODPLACAT(42);
  EXPECT_EQ(sem->GetCODPLACAT(), 42);
  sem->CommandText("select * from OKA_BASE_TPLANOACOESCATSP");
  EXPECT_EQ(sem->GetCODPLACAT(), wSP);
  sem->CommandText("select BDCHAVE from OKA_BASE_TPLANOACOESCATSP");
  EXPECT_EQ(sem->GetCODPLACAT(), wSP);
}

TEST(PlanoAjusteEstadual, ChavesDoServidor) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  const int wPlano = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  const int wOutro = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Outro", false);
  EXPECT_NE(wPlano, wOutro);
  auto* m = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false);
  // A key held is kept without asking the server.
  EXPECT_EQ(m->GetChaveServidor(wPlano, 5, 1), 5);
  // Keys stored by other means are never handed out again.
  NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wPlano, {}, {}, 40);
  const int k1 = m->GetChaveServidor(wPlano, 0, 1);
  EXPECT_GT(k1, 40);
  const int k3 = m->GetChaveServidor(wPlano, 0, 3);  // highest of a block of 3
  EXPECT_EQ(k3, k1 + 3);
  // The other kinds, headers and complements, over their sequences.
  auto* sp = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, false);
  const int s1 = sp->GetChaveServidor(wPlano, 0, 1);
  EXPECT_EQ(sp->GetChaveServidor(wPlano, 0, 2), s1 + 2);
  auto* comp = TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgr(&d, false);
  const int c1 = comp->GetChaveServidor(0, 1);
  EXPECT_EQ(comp->GetChaveServidor(0, 1), c1 + 1);
  EXPECT_GT(NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "SC", false), 0);
  EXPECT_GT(NovoPlano<TOKA_BASE_TPLANOC177MGR>(d, "PE", false), 0);
  EXPECT_GT(NovoPlano<TOKA_BASE_TPLANOCATSPMGR>(d, "SP", false), 0);
}

// ---- headers ----------------------------------------------------------------------------------------

TEST(PlanoAjusteEstadual, PlanoPadrao) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  auto* h = TOKA_BASE_TPLANOAJUSTEMGR::CreateMgr(&d, false);
  EXPECT_FALSE(h->GetTemPlanoPadrao(0));
  NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Quatro", true, 4);
  NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Cinco", false, 5);
  EXPECT_TRUE(h->GetTemPlanoPadrao(0));
  EXPECT_FALSE(h->GetTemPlanoPadrao(4));
  EXPECT_TRUE(h->GetTemPlanoPadrao(5));
  // Another kind does not see the AJUSTE default.
  EXPECT_FALSE(TOKA_BASE_TPLANOCATSPMGR::CreateMgr(&d, false)->GetTemPlanoPadrao(0));

  // The flag is written as text and read back whatever its case.
  h->CommandText("select * from OKA_BASE_TPLANOAJUSTE where BDCODPLAAJUSTE = 4");
  EXPECT_TRUE(h->GetPLANODEFAULT_Bool());
  auto* e = TOKA_BASE_TPLANOAJUSTEMGR::CreateMgr(&d, true);
  e->CommandText("select * from OKA_BASE_TPLANOAJUSTE where BDCODPLAAJUSTE = 4");
  e->Edit();
  e->SetPLANODEFAULT_Bool(false);
  e->Post();
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select BDPLANODEFAULT from OKA_BASE_TPLANOAJUSTE where BDCODPLAAJUSTE = 4")
                .AsString(),
            "FALSE");
  e->Edit();
  e->SetPLANODEFAULT("true");
  e->Post();
  EXPECT_TRUE(h->GetTemPlanoPadrao(0));

  // The engine looks the default up once per object.
  auto* a = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false);
  EXPECT_EQ(a->GetCodigoPlanoPadrao(), 4);
  e->Edit();
  e->SetPLANODEFAULT_Bool(false);
  e->Post();
  EXPECT_EQ(a->GetCodigoPlanoPadrao(), 4);
  EXPECT_EQ(TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false)->GetCodigoPlanoPadrao(), 0);

  // SEF-SC's product flag leaves the read-only flag as it was.
  const int wSC = NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "SC", false);
  auto* sc = TOKA_BASE_TPLANOSEFSCMGR::CreateMgr(&d, true);
  sc->CommandText("select * from OKA_BASE_TPLANOSEFSC");
  sc->Edit();
  sc->SetREADONLY_Bool(true);
  sc->Post();
  sc->Edit();
  sc->SetAJUSTEPRODUTO(true);
  sc->Post();
  sc->SelectConsulta();
  ASSERT_TRUE(sc->SearchKey("BDCODPLASEFSC", {Variant(wSC)}));
  EXPECT_TRUE(sc->GetAJUSTEPRODUTO());
  EXPECT_TRUE(sc->GetREADONLY_Bool());
}

// ---- complements --------------------------------------------------------------------------------

TEST(PlanoAjusteEstadual, ComplementoDasAcoes) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  auto* comp = TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgr(&d, true);
  comp->CommandText("select * from OKA_BASE_TCOMPLEMENTOAJUSTESC where 1 = 0");
  comp->Append();
  const int wRicms = comp->GetChaveServidor(0, 1);
  comp->SetCODCOMPAJU(wRicms);
  comp->SetTEXTOLEGAL(" RICMS/SC ");
  comp->SetNUMERO("2870");
  comp->SetANOEDICAO(2001);
  comp->SetANEXO("2");
  comp->SetARTIGO("15");
  comp->SetTTD("123");
  comp->Post();
  comp->Append();
  const int wAspas = comp->GetChaveServidor(0, 1);
  comp->SetCODCOMPAJU(wAspas);
  comp->SetEMENDA("Lei d'Ouro");
  comp->Post();

  const int wSC = NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "SC", false);
  const int wAj = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  const int a1 = NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {{"BDCODCOMPAJU", Variant(wRicms)}});
  const int a2 = NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {});
  const int a3 = NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {{"BDCODCOMPAJU", Variant(9999)}});
  const int b1 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {{"BDCODCOMPAJU", Variant(wAspas)}});

  auto* sc = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&d, false);
  sc->CarregaDAOAcoesExistentes(wSC, 1, "TOutro", TTextoSQL());
  auto* as = sc->DAOAcoesExistentes();
  struct Caso {
    int Chave;
    bool Consulta;
    const char* Esperado;
  };
  const Caso wCasos[] = {
      {a1, false, "[DL: RICMS/SC, 2870/01, 2, 15][TTD: 123]"},
      {a1, true, "'[DL: RICMS/SC, 2870/01, 2, 15][TTD: 123]'"},
      {a2, false, ""},
      {a2, true, "''"},
      {a3, true, "''"},  // a code not in the registry
  };
  for (const auto& c : wCasos) {
    ASSERT_TRUE(as->SearchKey("BDCHAVE", {Variant(c.Chave)}));
    EXPECT_EQ(sc->GetDESCCOMPL197(as, c.Consulta), c.Esperado) << c.Chave;
  }
  EXPECT_EQ(sc->GetDESCCOMPL197(nullptr, false), "");
  auto* aj = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false);
  aj->CarregaDAOAcoesExistentes(wAj, 1, "TOutro", TTextoSQL());
  ASSERT_TRUE(aj->DAOAcoesExistentes()->SearchKey("BDCHAVE", {Variant(b1)}));
  const std::string wSQL = aj->GetDESCCOMPL197(aj->DAOAcoesExistentes(), true);
  EXPECT_EQ(wSQL, "'[ER: Lei d''Ouro]'");
  // The literal is SQL the database reads back as the text.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select " + wSQL + " from RDB$DATABASE").AsString(), "[ER: Lei d'Ouro]");
  // The other kinds write the nature's prefix.
  auto* sp = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, false);
  EXPECT_EQ(sp->GetDESCCOMPL197(sp, true), "itens.bdPREFIXONAT");
}

// ---- loading --------------------------------------------------------------------------------------

TEST(PlanoAjusteEstadual, CargaDeAcoesEVinculos) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  for (int n : {5102000, 5405000, 6102000}) teste::NovaNaturezaPlano(d, n);
  teste::NovoParticipantePlano(d, 7001, "11.222.333/0001-81");
  const int wAj = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  const int wSemVinc = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {{"BDMOVIMENTO", Variant(0)}});
  const int wComVinc = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(
      d, wAj, {{"BDMOVIMENTO", Variant(0)}},
      {{{"BDCODNAT", Variant(5102000)}, {"BDCODTER", Variant(7001)}},
       {{"BDCODNAT", Variant(5405000)}},
       {{"BDCODNAT", Variant(6102000)}}});
  auto* e = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false);
  for (int wVez = 0; wVez < 2; ++wVez) {  // loading twice gives the same rows, in the same dataset
    SCOPED_TRACE(wVez);
    e->CarregaDAOAcoesExistentes(wAj, 1, "TOutro", TTextoSQL());
    auto* a = e->DAOAcoesExistentes();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Owner(), e);
    ASSERT_EQ(a->RecordCount(), 2);
    ASSERT_TRUE(a->SearchKey("BDCHAVE", {Variant(wSemVinc)}));
    for (const char* c : {"bdQTDEVINCCFOP", "bdQTDEVINCCST", "bdQTDEVINCPROD", "bdQTDEVINCNCM", "bdQTDEVINCTER"})
      EXPECT_EQ(a->FieldByName(c).AsInteger(), 0) << c;
    ASSERT_TRUE(a->SearchKey("BDCHAVE", {Variant(wComVinc)}));
    EXPECT_EQ(a->FieldByName("bdQTDEVINCCFOP").AsInteger(), 3 * wComVinc);
    EXPECT_EQ(a->FieldByName("bdQTDEVINCTER").AsInteger(), wComVinc);
    EXPECT_EQ(a->FieldByName("bdQTDEVINCCST").AsInteger(), 0);
    auto* v = a->DAOVinc();
    ASSERT_EQ(v->RecordCount(), 3);  // no link row of the action without links
    for (v->First(); !v->Eof(); v->Next()) {
      EXPECT_EQ(v->GetCHAVE(), wComVinc);
      EXPECT_EQ(v->FieldByName("bdFiltraCODNAT").AsString(), "TRUE");
      EXPECT_EQ(v->FieldByName("bdFiltraCODCST").AsString(), "FALSE");
      EXPECT_EQ(v->FieldByName("BDFILTRACODTER").AsString(), "TRUE");
      EXPECT_EQ(v->FieldByName("bdFiltraCODPROD").AsString(), "FALSE");
    }
  }
}

TEST(PlanoAjusteEstadual, CargaPorChamadorEMovimento) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "Sete", false, 7);
  NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "Oito", false, 8);
  NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "Sem acoes", false, 9);
  for (int wMov : {0, 1, 2}) {
    NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(
        d, 7, {{"BDMOVIMENTO", Variant(wMov)}, {"BDCODOBSC195", Variant(1)}, {"BDCODAJUC197", Variant(2)},
               {"BDALIQICMS", Variant(wMov == 2 ? 12.0 : 17.0)}});
    NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, 8, {{"BDMOVIMENTO", Variant(wMov)}});
  }
  auto Linhas = [](TOKA_BASE_TPLANOACOESCATPadrao* a) {
    std::vector<std::pair<int, int>> r;
    for (a->First(); !a->Eof(); a->Next()) r.emplace_back(a->GetCODPLACAT(), a->GetMOVIMENTO());
    return r;
  };
  struct Caso {
    const char* Chamador;
    int Plano;
    std::vector<std::pair<int, int>> Esperado;
  };
  const Caso wCasos[] = {
      {"TImportacaoMovProSai", 7, {{7, 0}, {7, 2}}},
      {"TImportacaoItemLancamentoEntrada", 7, {{7, 0}, {7, 1}}},
      {"TImportacaoC190SAI", 8, {{8, 0}, {8, 2}}},
      {"TOutro", 8, {{8, 0}, {8, 1}, {8, 2}}},
      {"TOutro", 0, {{7, 0}, {7, 1}, {7, 2}, {8, 0}, {8, 1}, {8, 2}}},  // the plan without actions gives no row
  };
  auto* e = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&d, false);
  for (const auto& c : wCasos) {
    e->CarregaDAOAcoesExistentes(c.Plano, 1, c.Chamador, TTextoSQL());
    EXPECT_EQ(Linhas(e->DAOAcoesExistentes()), c.Esperado) << c.Chamador << " " << c.Plano;
  }
  // An extra condition of the caller.
  e->CarregaDAOAcoesExistentes(0, 1, "TOutro", TTextoSQL(" and A.BDMOVIMENTO = 1"));
  EXPECT_EQ(Linhas(e->DAOAcoesExistentes()), (std::vector<std::pair<int, int>>{{7, 1}, {8, 1}}));
  // Forced by products only under the SEF-SC filter screen: plan 7's actions share observation and
  // adjustment code with different rates; plan 8's have none.
  for (e->DAOAcoesExistentes()->First(); !e->DAOAcoesExistentes()->Eof(); e->DAOAcoesExistentes()->Next())
    EXPECT_EQ(e->DAOAcoesExistentes()->FieldByName("FORCAPORPRODUTOS").AsString(), "FALSE");
  TTelaFiltroSEFSC wTela;
  auto* f = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&wTela, false);
  f->CarregaDAOAcoesExistentes(0, 1, "TfrFiltroPlanoSEFSC", TTextoSQL());
  std::map<int, int> wForca;
  for (auto* a = f->DAOAcoesExistentes(); !a->Eof(); a->Next())
    wForca[a->GetCODPLACAT()] += a->FieldByName("FORCAPORPRODUTOS").AsString() == "TRUE";
  EXPECT_EQ(wForca[7], 3);
  EXPECT_EQ(wForca[8], 0);
}

TEST(PlanoAjusteEstadual, ListasDeProdutosEInsumos) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  teste::NovoParticipantePlano(d, 7001, "11.222.333/0001-81");
  // Product 10 consumes 2.5 of input 20 (1.2345 each) and 3 of input 21 (0.3333 each); product
  // 11's input has no value; company 2 has the same product with other inputs.
  NovoProduto(d, 1, 10, "Queijo", "789", 7001, "q-1", "QJ", 0);
  NovoProduto(d, 1, 20, "Leite", "", 0, "", "LT", 1.2345);
  NovoProduto(d, 1, 21, "Sal", "", 0, "", "SL", 0.3333);
  NovoProduto(d, 1, 11, "Manteiga", "", 0, "", "MT", 0);
  NovoProduto(d, 1, 22, "Creme", "", 0, "", "CR", 0);
  NovoProduto(d, 2, 10, "Queijo", "789", 0, "", "QJ", 0, false);
  NovoProduto(d, 2, 20, "Leite", "", 0, "", "LT", 5, false);
  NovoInsumo(1, 10, 20, 2.5);
  NovoInsumo(1, 10, 21, 3);
  NovoInsumo(1, 11, 22, 1);
  NovoInsumo(2, 10, 20, 1);
  const int wAj = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {}, {{{"BDCODPROD", Variant(10)}}});

  for (int wEmp : {1, 2}) {
    SCOPED_TRACE(wEmp);
    auto* e = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false);
    e->SetCodEmp(wEmp);
    e->CarregaDAOAcoesExistentes(wAj, wEmp, "TOutro", TTextoSQL());
    TParametroFiltroTrocaCAT p;
    p.sDescProd = "queijo";
    p.sCodEan = "789";
    ASSERT_TRUE(e->BuscaProduto(p, false));
    auto* c = e->DaoProdutoCalculo();
    EXPECT_EQ(c->RecordCount(), 1);  // only products whose inputs have a value
    EXPECT_EQ(c->FieldByName("BDCODPROD").AsInteger(), 10);
    EXPECT_EQ(c->FieldByName("BDVALOR_INSUMO").AsCurrency(),
              wEmp == 1 ? Currency::Parse("4.086") : Currency::Parse("5"));  // 3.08625 + 0.9999
    // Each list loads once per engine: a product stored later is not seen.
    ASSERT_TRUE(e->BuscaProduto(p, true));
    TSQLMGR* wLista = e->DaoProdutoFiltro();
    e->CarregaDaoProdutos(true);
    EXPECT_EQ(e->DaoProdutoFiltro(), wLista);
  }
}

// ---- matching and the conditions of the statements: one rule, one table of lines ------------------

struct Linha {
  const char* Nome;
  int CodNat;
  int CST;
  int CodTer;
  const char* Especie;
  int CodProd;
  const char* Desc;
  const char* Ean;
  const char* NomeTer = "";
  const char* CGCTer = "";
};

TEST(PlanoAjusteEstadual, CasamentoDeAcoesELinhas) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  for (int n : {5102000, 5405000, 6102000}) teste::NovaNaturezaPlano(d, n);
  teste::NovoParticipantePlano(d, 7001, "11.222.333/0001-81");
  teste::NovoParticipantePlano(d, 7002, "44.555.666/0001-00");
  NovoProduto(d, 1, 10, "Queijo", "789", 7001, "q-1", "QJ", 0);
  const int wAj = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  // 1: natures A, B and CST 60; 2: nature A (order 1) and participant P (order 2); 3: species
  // "NF"; 4: product 10; 5: no filter, with a second adjustment code.
  const int a1 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(
      d, wAj, {}, {{{"BDCODNAT", Variant(5102000)}, {"BDCODCST", Variant(cCST060)}}, {{"BDCODNAT", Variant(5405000)}}});
  const int a2 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(
      d, wAj, {}, {{{"BDCODNAT", Variant(5102000)}}, {{"BDCODTER", Variant(7001)}}});
  const int a3 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {{"BDESPECIE", Variant("NF")}});
  const int a4 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {}, {{{"BDCODPROD", Variant(10)}}});
  const int a5 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {{"BDSUBCODAJUC197", Variant(12)}});

  const Linha wLinhas[] = {
      {"A/60/P", 5102000, cCST060, 7001, "NF", 10, "", ""},
      {"A/00", 5102000, cCST000, 7002, "nf", 0, "", ""},
      {"B/60", 5405000, cCST060, 7002, "", 0, "", ""},
      {"C/60", 6102000, cCST060, 0, "", 0, "", ""},
      {"produto sem codigo", 6102000, cCST000, 0, "", 0, "Queijo", "789"},
      // A participant being imported: known by its document and name (in another case).
      {"participante sem codigo", 5102000, cCST000, 0, "", 0, "", "", "participante 7001", "11.222.333/0001-81"},
      {"outro participante sem codigo", 5102000, cCST000, 0, "", 0, "", "", "Participante 7002", "44.555.666/0001-00"},
  };
  const std::map<std::string, std::set<int>> wEsperado = {
      {"A/60/P", {a1, a2, a3, a4, a5}}, {"A/00", {a5}}, {"B/60", {a1, a5}},
      {"C/60", {a5}},                    {"produto sem codigo", {a4, a5}},
      {"participante sem codigo", {a2, a5}}, {"outro participante sem codigo", {a5}},
  };

  auto* e = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&d, false);
  e->SetCodEmp(1);
  e->CarregaDAOAcoesExistentes(wAj, 1, "TOutro", TTextoSQL());
  auto Casa = [&e](const Linha& l, std::vector<std::pair<int, bool>>* prSeq = nullptr) {
    TParametroFiltroTrocaCAT p;
    p.iCODNAT = l.CodNat;
    p.sCLASSNAT = TNaturezaOperacao::GetMascaraNatureza(l.CodNat, false);
    p.iCODCSTICMSFIL = l.CST;
    p.iCodTer = l.CodTer;
    p.sESPECIE = l.Especie;
    p.iCODPROD = l.CodProd;
    p.sDescProd = l.Desc;
    p.sCodEan = l.Ean;
    p.sNomeTer = l.NomeTer;
    p.sCGCTer = l.CGCTer;
    std::set<int> r;
    for (int k = e->GetChaveAcoes(p, true); k != 0; k = e->GetChaveAcoes(p, false)) {
      r.insert(k);
      if (prSeq) prSeq->emplace_back(k, e->CalculaSubAjuste());
    }
    EXPECT_FALSE(e->CalculaSubAjuste());
    return r;
  };
  for (int wVez = 0; wVez < 2; ++wVez) {  // a second load forgets the references of the first
    if (wVez) e->CarregaDAOAcoesExistentes(wAj, 1, "TOutro", TTextoSQL());
    for (const auto& l : wLinhas) EXPECT_EQ(Casa(l), wEsperado.at(l.Nome)) << l.Nome;
  }
  // The action with a second code comes twice, first and second application, then the run ends.
  std::vector<std::pair<int, bool>> wSeq;
  Casa(wLinhas[3], &wSeq);
  EXPECT_EQ(wSeq, (std::vector<std::pair<int, bool>>{{a5, false}, {a5, true}}));

  // The link conditions of each action select, over the same lines, exactly what the matching accepted.
  TTextoSQL wBase("select L.BDNOME from (");
  bool wPrimeira = true;
  for (const auto& l : wLinhas) {
    if (!wPrimeira) wBase << " union all ";
    wPrimeira = false;
    wBase << "select cast(";
    wBase.Literal(l.Nome) << " as varchar(30)) as BDNOME, " << l.CodNat << " as bdCODNAT, " << l.CST
                          << " as bdCODCSTICMS, " << l.CodTer << " as BDCODTER, " << l.CodProd
                          << " as BDCODPROD from RDB$DATABASE";
  }
  wBase << ") L where 1 = 1";
  auto* a = e->DAOAcoesExistentes();
  for (int k : {a1, a2, a4}) {
    ASSERT_TRUE(a->SearchKey("BDCHAVE", {Variant(k)}));
    TTextoSQL w = wBase;
    if (a->FieldByName("bdQTDEVINCCFOP").AsInteger() > 0) w << e->GetSQLCFOPFiltroF11("L", "and");
    if (a->FieldByName("bdQTDEVINCCST").AsInteger() > 0) w << e->GetSQLCSTFiltroF11("L", "and");
    if (a->FieldByName("bdQTDEVINCTER").AsInteger() > 0) w << e->GetSQLTERFiltroF11("L", "and");
    if (a->FieldByName("bdQTDEVINCPROD").AsInteger() > 0) w << e->GetSQLPRODFiltroF11("L", "and");
    std::unique_ptr<TSQLMGR> m(TSQLMGR::CreateMgr(nullptr));
    m->CommandText(w.Texto());
    std::set<std::string> wSQL, wMatcher;
    for (m->First(); !m->Eof(); m->Next()) wSQL.insert(m->FieldByName("BDNOME").AsString());
    for (const auto& [nome, acoes] : wEsperado)
      if (acoes.count(k) && nome.find("sem codigo") == std::string::npos) wMatcher.insert(nome);  // no code: not in SQL
    EXPECT_EQ(wSQL, wMatcher) << k;
  }
}

TEST(PlanoAjusteEstadual, CondicoesDosComandos) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  auto& con = wBanco.Conexao();
  const int wSP = NovoPlano<TOKA_BASE_TPLANOCATSPMGR>(d, "SP", false);
  const int wQualquer = NovaAcao<TOKA_BASE_TPLANOACOESCATSPMGR>(d, wSP, {{"BDCODOBSC195", Variant(15)}});
  const int wModelo = NovaAcao<TOKA_BASE_TPLANOACOESCATSPMGR>(
      d, wSP, {{"BDMODELO", Variant(57)}, {"BDGERAROBSERVACAO", Variant("true")}});
  con.ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEXP, BDNOMEOBS) values (901, 'CT5102', 'Obs 5102')");
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, false);
  e->CarregaDAOAcoesExistentes(wSP, 1, "TOutro", TTextoSQL());
  auto* a = e->DAOAcoesExistentes();

  // Key range.
  EXPECT_TRUE(e->GetWhereChaveBetween("lan", "BDCHAVE").Vazio());
  e->SetFaixaChaves(0, 9);
  EXPECT_TRUE(e->GetWhereChaveBetween("lan", "BDCHAVE").Vazio());
  e->SetFaixaChaves(3, 9);
  auto Conta = [&con](const TTextoSQL& prWhere, const char* prAlias) {
    TTextoSQL w("select count(*) from (select 2 as BDCHAVE from RDB$DATABASE union all select 5 from RDB$DATABASE"
                " union all select 12 from RDB$DATABASE) ");
    w << (std::string(prAlias) == "lan" ? TTextoSQL("lan") : TTextoSQL("X")) << " where 1 = 1" << prWhere;
    return con.ValorSQL(w.Texto()).AsInteger();
  };
  EXPECT_EQ(Conta(e->GetWhereChaveBetween("lan", "BDCHAVE"), "lan"), 1);
  EXPECT_EQ(Conta(e->GetWhereChaveBetween("", "BDCHAVE"), "X"), 1);

  // Observation of the C195 row, read by the database over a line of CFOP prefix 5102.
  auto Obs = [&](int k) {
    EXPECT_TRUE(a->SearchKey("BDCHAVE", {Variant(k)}));
    TTextoSQL w("select ");
    w << e->GetObservacao195("itens") << " from (select '5102' as bdPREFIXONAT from RDB$DATABASE) itens";
    return con.ValorSQL(w.Texto()).AsInteger();
  };
  EXPECT_EQ(Obs(wQualquer), 15);
  EXPECT_EQ(Obs(wModelo), 901);
  std::unique_ptr<TSQLMGR> m(TSQLMGR::CreateMgr(nullptr));
  m->CommandText(TOKA_BASE_TPLANOACOESCATPadrao::GetSQLObservacoesExistentes().Texto());
  EXPECT_EQ(m->RecordCount(), 1);

  // The model of the action restricts the run's entries; model 0 adds nothing. Entries 15 and 16
  // of the scenario's company saved on the screen, 16 then saved again as a model 57 note; the run
  // holds both.
  teste::TCenarioLivros wCen(con);
  auto wDoc = teste::TCenarioLivros::DocumentoPadrao();
  wCen.Grava(wDoc);
  wDoc.Chave = 16;
  wDoc.Numero = "16";
  wCen.Grava(wDoc);
  {
    std::unique_ptr<TDAOFactory> l(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENT", "OKA_EMP_TMOVENT", 0, tpTable, ""));
    TTextoSQL w("select * from OKA_EMP_TMOVENT where BDCODEMP = ");
    w << teste::TCenarioLivros::cEmpresa << " and BDCHAVE = 16";
    l->CommandText(w.Texto());
    ASSERT_FALSE(l->IsEmpty());
    l->Edit();
    l->FieldByName("BDMODELO").SetAsInteger(57);
    l->Post();
  }
  TTextoSQL wTmp("insert into TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) select BDCODEMP, BDCHAVE from "
                 "OKA_EMP_TMOVENT where BDCODEMP = ");
  wTmp << teste::TCenarioLivros::cEmpresa;
  con.ExecSQL(wTmp.Texto());
  e->SetTipoTrocaLancTroca(tltEntradas);
  auto Entradas = [&](int k, int prEmpresa) {
    EXPECT_TRUE(a->SearchKey("BDCHAVE", {Variant(k)}));
    e->SetCodEmp(prEmpresa);
    std::vector<TTextoSQL> wLinhas;
    e->GetWhereC195(wLinhas);
    TTextoSQL w("select lan.BDCHAVE from OKA_EMP_TMOVENT lan ");
    for (const auto& l : wLinhas) w << l << " ";
    w << " order by 1";
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(w.Texto());
    std::vector<int> r;
    for (q->First(); !q->Eof(); q->Next()) r.push_back(q->Fields(0).AsInteger());
    return r;
  };
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Entradas(wQualquer, teste::TCenarioLivros::cEmpresa), (std::vector<int>{15, 16}));
    EXPECT_EQ(Entradas(wModelo, teste::TCenarioLivros::cEmpresa), (std::vector<int>{16}));
    // Another company: none of the run's entries.
    EXPECT_TRUE(Entradas(wQualquer, teste::TCenarioLivros::cEmpresaDestino).empty());
  }
  // C177 conditions at the level of product lines: entry 15 gets two product lines of product 10
  // (rates 12 and 17) as the entry screen saves them; an action of rate 12.00 keeps the first.
  NovoProduto(d, teste::TCenarioLivros::cEmpresa, 10, "Queijo", "789", 0, "", "QJ", 0);
  {
    std::unique_ptr<TDAOFactory> pro(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVPROENT",
                                                         "OKA_EMP_TMOVPROENT", 0, tpTable, ""));
    pro->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    for (int wOrdem : {1, 2}) {
      pro->Append();
      pro->FieldByName("BDCODEMP").SetAsInteger(teste::TCenarioLivros::cEmpresa);
      pro->FieldByName("BDCHAVE").SetAsInteger(15);
      pro->FieldByName("BDORDEM").SetAsInteger(1);
      pro->FieldByName("BDORDEMPRO").SetAsInteger(wOrdem);
      pro->FieldByName("BDCODPROD").SetAsInteger(10);
      pro->FieldByName("BDALIQICMS").SetAsCurrency(wOrdem == 1 ? Currency(12) : Currency(17));
      pro->Post();
    }
  }
  const int wPE = NovoPlano<TOKA_BASE_TPLANOC177MGR>(d, "PE", false);
  const int wDoze = NovaAcao<TOKA_BASE_TPLANOACOESC177MGR>(d, wPE, {{"BDALIQICMS", Variant(Currency(12))}});
  const int wTodas = NovaAcao<TOKA_BASE_TPLANOACOESC177MGR>(d, wPE, {{"BDCODPROD", Variant(10)}});
  auto* pe = TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(&d, false);
  pe->CarregaDAOAcoesExistentes(wPE, 0, "TOutro", TTextoSQL());
  pe->SetTipoTrocaLancTroca(tltEntradas);
  pe->SetCodEmp(teste::TCenarioLivros::cEmpresa);
  auto Linhas177 = [&](int k) {
    EXPECT_TRUE(pe->DAOAcoesExistentes()->SearchKey("BDCHAVE", {Variant(k)}));
    std::vector<TTextoSQL> wLinhas;
    pe->GetWhereC177(wLinhas);
    TTextoSQL w("select lan.BDORDEMPRO from OKA_EMP_TMOVPROENT lan ");
    for (const auto& l : wLinhas) w << l << " ";
    w << " order by 1";
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(w.Texto());
    std::vector<int> r;
    for (q->First(); !q->Eof(); q->Next()) r.push_back(q->Fields(0).AsInteger());
    return r;
  };
  EXPECT_EQ(Linhas177(wDoze), (std::vector<int>{1}));
  EXPECT_EQ(Linhas177(wTodas), (std::vector<int>{1, 2}));

  // The run's screen filters join the model condition.
  e->SetWhereSql(TTextoSQL(" WHERE lanfil.BDCHAVE = 15"));
  EXPECT_TRUE(Entradas(wModelo, teste::TCenarioLivros::cEmpresa).empty());
  EXPECT_EQ(Entradas(wQualquer, teste::TCenarioLivros::cEmpresa), (std::vector<int>{15}));
}

}  // namespace uPlanoAjusteEstadualTest
}  // namespace escrita

namespace escrita {
namespace uPlanoAjusteEstadualTest {

// The links of one action as the plan screens list them, and the order the database gives rows
// posted with an order the action already uses.
TEST(PlanoAjusteEstadual, ConsultaDeVinculos) {
  teste::TBancoTeste wBanco;
  TComponent d(nullptr);
  auto& con = wBanco.Conexao();
  teste::NovaNaturezaPlano(d, 5102000);
  teste::NovoParticipantePlano(d, 7001, "11.222.333/0001-81");
  teste::NovoNCMPlano(d, 4012345, "4012.34.5");
  NovoProduto(d, 1, 10, "Queijo", "789", 0, "", "QJ", 0);
  EXPECT_EQ(con.ValorSQL("select BDTEXTO from SP_SET_MASK('9.999-999', 5102000)").AsString(), "5.102-000");
  EXPECT_EQ(con.ValorSQL("select BDTEXTO from SP_SET_MASK('9.999-999', 102000)").AsString(), "0.102-000");

  const int wSC = NovoPlano<TOKA_BASE_TPLANOSEFSCMGR>(d, "SC", false);
  const int wAj = NovoPlano<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  const std::vector<TColunas> wVinc = {{{"BDCODNAT", Variant(5102000)}},
                                       {{"BDCODCST", Variant(cCST060)}, {"BDCODPROD", Variant(10)}},
                                       {{"BDNCMPROD", Variant(4012345)}}};
  const int s1 = NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {}, wVinc);
  const int s2 = NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {});
  std::vector<TColunas> wVincAj = wVinc;
  wVincAj.push_back({{"BDCODTER", Variant(7001)}});
  const int j1 = NovaAcao<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, {}, wVincAj);

  struct Esperado {
    const char* Nat;
    const char* CST;
    const char* Prod;
    const char* NCM;
  };
  const Esperado wLinhas[] = {{"5.102-000", "", "", ""}, {"", "060", "Queijo", ""}, {"", "", "", "4012345"}};
  auto Confere = [&](TOKA_BASE_TVINCPLANOCATPadrao* v, bool prProduto) {
    ASSERT_EQ(v->RecordCount(), prProduto ? static_cast<int>(std::size(wLinhas)) + (v->FindField("BDCGCTER") ? 1 : 0)
                                          : static_cast<int>(std::size(wLinhas)));
    v->First();
    for (const auto& l : wLinhas) {
      EXPECT_EQ(v->FieldByName("BDCODNAT").AsString(), l.Nat);
      EXPECT_EQ(v->FieldByName("BDCODCST").AsString(), l.CST);
      EXPECT_EQ(v->FieldByName("BDNOMENAT").AsString(), *l.Nat ? "Natureza 5102000" : "");
      if (prProduto) {
        EXPECT_EQ(v->FieldByName("BDDESCRICAOUNICA").AsString(), l.Prod);
        EXPECT_EQ(v->FieldByName("BDNCMPROD").AsString(), l.NCM);
      }
      v->Next();
    }
  };
  auto* sc = TOKA_BASE_TVINCPLANOSEFSCMGR::CreateMgr(&d, false);
  sc->GetConsulta(wSC, s1);
  Confere(sc, true);
  sc->GetConsulta(wSC, s2);
  EXPECT_EQ(sc->RecordCount(), 0);
  auto* aj = TOKA_BASE_TVINCACAOAJUSTEMGR::CreateMgr(&d, false);
  aj->GetConsulta(wAj, j1);
  Confere(aj, true);
  ASSERT_TRUE(aj->SearchKey("BDCODTER", {Variant(7001)}));
  EXPECT_EQ(aj->FieldByName("BDCGCTER").AsString(), "11.222.333/0001-81");

  // Rows posted with an order the action holds take the next one.
  auto* v = TOKA_BASE_TVINCPLANOSEFSCMGR::CreateMgr(&d, true);
  v->CommandText("select * from OKA_BASE_TVINCPLANOSEFSC where 1 = 0");
  v->Append();
  v->SetCODPLACAT(wSC);
  v->SetCHAVE(s1);
  v->SetORDEM(v->GetChaveServidor(0, 1));
  v->SetCODNAT(5102000);
  v->Post();
  TTextoSQL w("select max(BDORDEM), count(*) from OKA_BASE_TVINCPLANOSEFSC where BDCODPLASEFSC = ");
  w << wSC << " and BDCHAVE = " << s1;
  EXPECT_EQ(con.ValorSQL(w.Texto()).AsInteger(), 4);

  // Removing an action through its manager removes its links and no other action's.
  auto Vinculos = [&](const char* prTabela, const char* prPlano, int prCodPlano) {
    TTextoSQL c("select count(*) from ");
    c.Identificador(prTabela) << " where ";
    c.Identificador(prPlano) << " = " << prCodPlano;
    return con.ValorSQL(c.Texto()).AsInteger();
  };
  NovaAcao<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, {}, wVinc);
  EXPECT_EQ(Vinculos("OKA_BASE_TVINCPLANOSEFSC", "BDCODPLASEFSC", wSC), 7);
  auto* a = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&d, true);
  TTextoSQL x("select * from OKA_BASE_TPLANOACOESSEFSC where BDCODPLASEFSC = ");
  x << wSC << " and BDCHAVE = " << s1;
  a->CommandText(x.Texto());
  ASSERT_EQ(a->RecordCount(), 1);
  a->Delete();
  EXPECT_EQ(Vinculos("OKA_BASE_TVINCPLANOSEFSC", "BDCODPLASEFSC", wSC), 3);
  EXPECT_EQ(Vinculos("OKA_BASE_TVINCACAOAJUSTE", "BDCODPLAAJUSTE", wAj), 4);
}

}  // namespace uPlanoAjusteEstadualTest
}  // namespace escrita
