// State adjustment-code plans applied on copies of the template database: the adjustment base of an
// action in memory and in SQL, the Pernambuco incentive percentages, the observations per CFOP and
// the run over stored entries (C195/C197, C595, D195/D197 and C177 rows), with entries, items,
// product lines, register rows, plans and actions stored through their managers as the screens
// store them, and the run driven as the host's plan screen drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plans/engine/PlanoTrocaTeste.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/headers/Observacao.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "plans/state/uCadPlanoAcoesSEFSC.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCAT42SPDBMGR.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace uPlanoAjusteEstadualExecucaoTest {

using teste::TCenarioLivros;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutra = TCenarioLivros::cEmpresaDestino;

Currency Valor(const char* s) { return Currency::Parse(s); }

using TColunasAcao = std::map<std::string, Variant>;

// ---- plans through their managers ---------------------------------------------------------------

template <class TPlano>
int PlanoCAT(TComponent& prDono, const std::string& prDescricao, const TColunasAcao& prColunas = {}) {
  auto* m = TPlano::CreateMgr(&prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(m->TabelaPlano()) << " where 1 = 0";
  m->CommandText(w.Texto());
  m->Append();
  const int wCodigo = m->GetChaveServidor(0, 1);
  m->SetCODPLACAT(wCodigo);
  m->SetDESCRICAO(prDescricao);
  m->SetPLANODEFAULT_Bool(false);
  m->SetREADONLY_Bool(false);
  for (const auto& [c, v] : prColunas) m->FieldByName(c).SetAsVariant(v);
  m->Post();
  return wCodigo;
}

// An action with its columns and links (one map of link columns per link row).
template <class TAcoes>
int AcaoCAT(TComponent& prDono, int prPlano, const TColunasAcao& prColunas,
            const std::vector<TColunasAcao>& prVinculos = {}) {
  auto* m = TAcoes::CreateMgr(&prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(m->TabelaAcoes()) << " where 1 = 0";
  m->CommandText(w.Texto());
  m->Append();
  m->SetCODPLACAT(prPlano);
  const int wChave = m->GetChaveServidor(prPlano, 0, 1);
  m->SetCHAVE(wChave);
  m->SetMOVIMENTO(0);
  for (const auto& [c, v] : prColunas) m->FieldByName(c).SetAsVariant(v);
  m->Post();
  if (!prVinculos.empty()) {
    auto* v = m->DAOVinc();
    TTextoSQL l("select * from ");
    l.Identificador(m->TabelaAcoesVinc()) << " where 1 = 0";
    v->CommandText(l.Texto());
    for (const auto& cols : prVinculos) {
      v->Append();
      v->SetCODPLACAT(prPlano);
      v->SetCHAVE(wChave);
      for (const auto& [c, x] : cols) v->FieldByName(c).SetAsVariant(x);
      v->Post();
    }
  }
  return wChave;
}

// ---- entries through their managers -------------------------------------------------------------

struct TProdutoExec {
  int Ordem = 1;  // the item's order
  int Produto = 0;
  const char* Valor = "100";
  const char* Aliq = "0";
  const char* IPI = "0";
  const char* Desconto = "0";
  int CST = 0;
};
struct TItemExec {
  int Ordem = 1;
  int Natureza = 5102000;
  const char* Valor = "100";
  const char* Isentas = "0";
  const char* OutrosImp = "0";
  const char* IPI = "0";
  int CST = 0;
  const char* Outras = "0";
};

class TNotas {
public:
  explicit TNotas(TComponent& prDono) : FDono(prDono) {}

  void Nota(bool prSaida, int prEmpresa, int prChave, int prModelo, const std::vector<TItemExec>& prItens,
            const std::vector<TProdutoExec>& prProdutos = {}, const char* prNumero = nullptr,
            const char* prSerie = nullptr) {
    TLancamentoPadraoMGR* h = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(&FDono, true))
                                      : TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText(prSaida ? "select * from OKA_EMP_TMOVSAI where 1 = 0" : "select * from OKA_EMP_TMOVENT where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(prEmpresa);
    h->FN("BDCHAVE").SetAsInteger(prChave);
    h->FN("BDNUMDOCINI").SetAsString(prNumero ? prNumero : std::to_string(prChave).c_str());
    if (prSaida) h->FN("BDNUMDOCFIM").SetAsString(prNumero ? prNumero : std::to_string(prChave).c_str());
    h->FN(prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    if (prSaida) h->FN("BDDATASAIDA").SetAsDateTime(EncodeDate(2024, 3, 5));
    h->FN("BDREFLAN").SetAsInteger(202403);
    h->FN("BDMODELO").SetAsInteger(prModelo);
    h->FN("BDESPECIE").SetAsString("NF");
    if (prSerie) h->FN("BDSERIE").SetAsString(prSerie);
    h->FN("BDCONDPGTO").SetAsInteger(0);
    h->FN("BDCODSITNF").SetAsInteger(0);
    Currency wTotal;
    for (const TItemExec& i : prItens) wTotal += Valor(i.Valor);
    h->FN("BDVALORNOTA").SetAsCurrency(wTotal);
    h->Post();
    TDAOFactory* i = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(&FDono, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    for (const TItemExec& d : prItens) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(prEmpresa);
      i->FN("BDCHAVE").SetAsInteger(prChave);
      i->FN("BDORDEM").SetAsInteger(d.Ordem);
      i->FN("BDCODNAT").SetAsInteger(d.Natureza);
      i->FN("BDPREFIXONAT").SetAsString(std::to_string(d.Natureza / 1000));
      i->FN("BDCODCSTICMS").SetAsInteger(d.CST);
      i->FN("BDVLRCONTAB").SetAsCurrency(Valor(d.Valor));
      i->FN("BDISENTASICMS").SetAsCurrency(Valor(d.Isentas));
      i->FN("BDOUTRASICMS").SetAsCurrency(Valor(d.Outras));
      i->FN("BDOUTROSIMP").SetAsCurrency(Valor(d.OutrosImp));
      i->FN("BDVLRIPI").SetAsCurrency(Valor(d.IPI));
      i->Post();
    }
    std::map<int, int> wOrdemPro;
    for (const TProdutoExec& p : prProdutos) {
      TDAOFactory* m = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                               : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmpresa);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(p.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(++wOrdemPro[p.Ordem]);
      m->FN("BDCODPROD").SetAsInteger(p.Produto);
      m->FN("BDVLRITEM").SetAsCurrency(Valor(p.Valor));
      m->FN("BDALIQICMS").SetAsCurrency(Valor(p.Aliq));
      m->FN("BDVLRIPI").SetAsCurrency(Valor(p.IPI));
      m->FN("BDVLRDESC").SetAsCurrency(Valor(p.Desconto));
      m->FN("BDCODCSTICMS").SetAsInteger(p.CST);
      m->Post();
    }
  }
  // An observation of an incoming entry saved by the observation screen.
  void Observacao(int prEmpresa, int prChave, int prOrdem, int prCodigo) {
    auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(&FDono, true, false);
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDORDEM").SetAsInteger(prOrdem);
    c->FN("BDORDEMOBS").SetAsInteger(prOrdem);
    c->FN("BDCODOBS").SetAsInteger(prCodigo);
    c->FN("BDCODTIPO").SetAsInteger(0);
    c->Post();
    c->CommitRetanning();
  }

private:
  TComponent& FDono;
};

void RegistraObservacao(TConexaoBanco& c, int prCodigo, const char* prExp) {
  TTextoSQL w("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEXP, BDNOMEOBS, BDTIPOOBS) values (");
  w << prCodigo << ", ";
  if (prExp)
    w.Literal(prExp);
  else
    w << "null";
  w << ", 'Observação', 0)";
  c.ExecSQL(w.Texto());
}

void RegistraCodAju(TConexaoBanco& c, int prCodigo, const char* prPadrao) {
  TTextoSQL w("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU) values (");
  w << prCodigo << ", ";
  w.Literal(prPadrao) << ", 'Ajuste')";
  c.ExecSQL(w.Texto());
}

// The host's plan screen: its filter controls, handed to the engine before Execute.
struct TTelaPlanoCAT {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT Empresa{&Dono}, Plano{&Dono}, Chave{&Dono};
  TEdit_Date_Padrao_KVT DataIni{&Dono}, DataFim{&Dono};
  TEdit ChaveIni{&Dono}, ChaveFim{&Dono}, DocIni{&Dono}, DocFim{&Dono};

  explicit TTelaPlanoCAT(int prPlano) {
    Empresa.SetValor(cEmp);
    Plano.SetValor(prPlano);
    DataIni.SetData(EncodeDate(2024, 3, 1));
    DataFim.SetData(EncodeDate(2024, 3, 31));
  }
  void Liga(TOKA_BASE_TPLANOACOESCATPadrao& m, bool prSaida) {
    m.SetEditCodEmp(&Empresa);
    m.SetEditCodPlanoTroca(&Plano);
    m.SetEditChave(&Chave);
    m.SetEditDataInicial(&DataIni);
    m.SetEditDataFinal(&DataFim);
    m.SetEditChaveInicial(&ChaveIni);
    m.SetEditChaveFinal(&ChaveFim);
    m.SetEditNumDocIni(&DocIni);
    m.SetEditNumDocFim(&DocFim);
    m.SetTipoTrocaLancTroca(prSaida ? tltSaidas : tltEntradas);
    m.SetSqlConsultaOriginal(teste::TTelaPlanoPeriodo::Consulta(prSaida));
  }
};

class PlanoAjusteEstadualExecucao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::unique_ptr<TNotas> FNotas;
  size_t FVistos = 0;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FNotas = std::make_unique<TNotas>(FDono);
    GravaNatureza(5405000, "5.405");
    GravaNatureza(3102000, "3.102");
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void GravaNatureza(int prCodigo, const std::string& prClass) {
    auto* t = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
    t->Append();
    t->SetCODNAT(prCodigo);
    t->SetCLASSIFICACAO(prClass);
    t->Post();
  }

  // The dialogs shown since the last call.
  std::vector<std::string> Dialogos() {
    std::vector<std::string> w;
    for (size_t i = FVistos; i < FRespostas.Dialogos().size(); ++i) w.push_back(FRespostas.Dialogos()[i].FMensagem);
    FVistos = FRespostas.Dialogos().size();
    return w;
  }

  // Runs plan prPlano of the kind over the company's entries (or exits) of March 2024; answers
  // whether it wrote. prAjusta sets further filters on the screen.
  template <class TKind, class F>
  bool Executa(int prPlano, bool prSaida, F prAjusta, std::vector<std::string>* prScript = nullptr,
               bool prPegarSQL = false) {
    TTelaPlanoCAT t(prPlano);
    auto* m = TKind::CreateMgr(&t.Dono, false);
    t.Liga(*m, prSaida);
    prAjusta(t);
    const bool w = m->Execute(prPegarSQL);
    if (prScript) *prScript = m->ListaSqlTroca();
    return w;
  }
  template <class TKind>
  bool Executa(int prPlano, bool prSaida) {
    return Executa<TKind>(prPlano, prSaida, [](TTelaPlanoCAT&) {});
  }

  void ConfereOrfaos() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    // No adjustment row without its observation row.
    for (const char* q : {"select count(*) from OKA_EMP_TC197ENT a where not exists(select 1 from OKA_EMP_TC195ENT o"
                          " where o.BDCODEMP = a.BDCODEMP and o.BDCHAVE = a.BDCHAVE and o.BDORDEMOBS = a.BDORDEMOBS)",
                          "select count(*) from OKA_EMP_TC197SAI a where not exists(select 1 from OKA_EMP_TC195SAI o"
                          " where o.BDCODEMP = a.BDCODEMP and o.BDCHAVE = a.BDCHAVE and o.BDORDEMOBS = a.BDORDEMOBS)",
                          "select count(*) from OKA_EMP_TD197ENT a where not exists(select 1 from OKA_EMP_TD195ENT o"
                          " where o.BDCODEMP = a.BDCODEMP and o.BDCHAVE = a.BDCHAVE and o.BDORDEMOBS = a.BDORDEMOBS)"})
      EXPECT_EQ(teste::Coluna(q), std::vector<std::string>{"0"}) << q;
  }
};

// ---- adjustment base ---------------------------------------------------------------------------------

TEST_F(PlanoAjusteEstadualExecucao, BaseDaAcaoEmMemoriaEEmSQL) {
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDSUMPROD", Variant("TRUE")},
                                           {"BDSUMIPI", Variant("TRUE")},
                                           {"BDDECDESC", Variant("TRUE")},
                                           {"BDSUMSEG", Variant("FALSE")},
                                           {"BDTIPCALC", Variant(0)}});
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&FDono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TOutro", TTextoSQL());
  TParametroFiltroTrocaCAT p;
  // A product line being imported (in memory).
  auto* pro = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, false);
  pro->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
  pro->Append();
  pro->FN("BDCODEMP").SetAsInteger(cEmp);
  pro->FN("BDVLRITEM").SetAsCurrency(Valor("100"));
  pro->FN("BDVLRIPI").SetAsCurrency(Valor("10"));
  pro->FN("BDVLRDESC").SetAsCurrency(Valor("5"));
  pro->FN("BDVLRSEGURO").SetAsCurrency(Valor("7"));
  EXPECT_EQ(e->GetValorProcesso(pro, p, nullptr, nullptr), Valor("105"));
  // The same line stored, valued by the SQL form.
  FNotas->Nota(false, cEmp, 15, 55, {{1, 1102000, "115"}}, {{1, 3, "100", "0", "10", "5"}});
  TTextoSQL s("select ");
  s << e->GetValorProcessoProduto() << " from OKA_EMP_TMOVPROENT movpro where movpro.BDCODEMP = " << cEmp;
  EXPECT_EQ(Currency::Parse(teste::Coluna(s.Texto()).at(0)), Valor("105"));
  // A C190 row has no insurance: SEG contributes 0 there.
  auto* i = TLancamentoItemEntradaMGR::CreateMgr(&FDono, false);
  i->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
  i->Append();
  i->FN("BDVLRCONTAB").SetAsCurrency(Valor("200"));
  i->FN("BDDESCONTO").SetAsCurrency(Valor("20"));
  EXPECT_EQ(e->GetValorProcesso(i, p, nullptr, nullptr), Valor("180"));
  // Any other kind of row values at 0.
  EXPECT_EQ(e->GetValorProcesso(e, p, nullptr, nullptr), Currency());
}

TEST_F(PlanoAjusteEstadualExecucao, DifalDaEntradaRepartidoEntreAsLinhas) {
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano, {{"BDTIPCALC", Variant(0)}});
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&FDono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TOutro", TTextoSQL());
  // The CAT-SP action table has no DIFAL flag of its own: the engine reads it by name where the
  // dataset has it.
  e->DAOAcoesExistentes()->CommandText(
      "select A.*, 'TRUE' as BDSUMDIFALIQ from OKA_BASE_TPLANOACOESCATSP A where A.BDCODPLACATSP = " +
      std::to_string(wPlano));
  auto* pro = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, false);
  pro->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
  pro->Append();
  pro->FN("BDCODEMP").SetAsInteger(cEmp);
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbDif", "OKA_EMP_TMOVENTDIFALIQ", 0, tpTable, ""));
  d->CommandText("select * from OKA_EMP_TMOVENTDIFALIQ where 1 = 0");
  d->Append();
  d->FN("BDCHAVE").SetAsInteger(15);
  TParametroFiltroTrocaCAT p;
  struct Caso {
    int Chave;
    const char* Difal;
    const char* Esperado;
  };
  e->SetUltimaChave(15);
  for (const Caso& c : {Caso{15, "30", "30"}, Caso{15, "50", "20"}, Caso{16, "40", "40"}}) {
    SCOPED_TRACE(c.Difal);
    d->FN("BDCHAVE").SetAsInteger(c.Chave);
    d->FN("BDVLRDIFENTALIQ").SetAsFloat(std::stod(c.Difal));
    EXPECT_EQ(e->GetValorProcesso(pro, p, d.get(), nullptr), Valor(c.Esperado));
    e->SetUltimaChave(c.Chave);
  }
  // A second valuation of the same line receives 0: the running total already holds it.
  EXPECT_EQ(e->GetValorProcesso(pro, p, d.get(), nullptr), Currency());

  // Calculation type 2 on an item without its SP retained-tax row: 0.
  auto* a = e->DAOAcoesExistentes();
  a->Edit();
  a->SetTIPCALC(2);
  auto* i = TLancamentoItemEntradaMGR::CreateMgr(&FDono, false);
  i->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
  i->Append();
  i->FN("BDVLRCONTAB").SetAsCurrency(Valor("200"));
  EXPECT_EQ(e->GetValorProcesso(i, p, nullptr, nullptr), Currency());
  a->SetTIPCALC(1);
  i->FN("BDISENTASICMS").SetAsCurrency(Valor("33"));
  EXPECT_EQ(e->GetValorProcesso(i, p, nullptr, nullptr), Valor("33"));
}

TEST_F(PlanoAjusteEstadualExecucao, PercentuaisDosRegistrosDePernambuco) {
  auto* e = TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(&FDono, false);
  // Code PE058002 needs no register; prefixes other than PE01, PE03, PE04 have none.
  EXPECT_TRUE(e->GetValoresConfSped("PE058002", cEmp, 0, 202403));
  EXPECT_FALSE(e->GetValoresConfSped("PE990001", cEmp, 0, 202403));
  // A company that does not export incentives: false, the percentage kept.
  Con().ExecSQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDREFERENCIA, BDCODIGO, BDEXPINCENTFISCAIS) values (7, 202401, 3, 'FALSE')");
  Con().ExecSQL("insert into OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODSUBAPU, BDCODIGO, BDVIGINICIAL, BDVIGFINAL, BDPERCCREDPRES) values (7, 1, 1, 3, 202401, 0, 47.5)");
  Con().ExecSQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODSUBAPU, BDCODIGO, BDVIGINICIAL, BDVIGFINAL, BDPERCINCENTINTER) values (7, 1, 2, 3, 202401, 202402, 12)");
  EXPECT_FALSE(e->GetValoresConfSped("PE010100", cEmp, 0, 202403));
  EXPECT_EQ(e->Percentual(), Currency());
  Con().ExecSQL("update OKA_INT_TSPEDICMS set BDEXPINCENTFISCAIS = 'TRUE'");
  EXPECT_TRUE(e->GetValoresConfSped("PE010100", cEmp, 0, 202403));
  EXPECT_EQ(e->Percentual(), Valor("47.5"));
  // Register 1970 ended in February; another sub-assessment has none.
  EXPECT_FALSE(e->GetValoresConfSped("PE030200", cEmp, 1, 202403));
  EXPECT_TRUE(e->GetValoresConfSped("PE030200", cEmp, 1, 202402));
  EXPECT_FALSE(e->GetValoresConfSped("PE010900", cEmp, 0, 202403));
  EXPECT_FALSE(e->GetValoresConfSped("PE01", cEmp, 0, 202403));
}


// ---- run over stored entries ---------------------------------------------------------------------

// Two actions of one observation code give one observation; different adjustment codes one row
// each, the same code one summed row; a second run replaces; another company is untouched.
TEST_F(PlanoAjusteEstadualExecucao, ObservacaoEAjustesDasAcoes) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  RegistraCodAju(Con(), 502, "SP10090719");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}, {"BDLANCAREM", Variant(0)}});
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(502)},
                                           {"BDSUMIPI", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}, {"BDLANCAREM", Variant(1)}});
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDSUMIPI", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}, {"BDLANCAREM", Variant(0)}});
  for (int e : {cEmp, cOutra})
    FNotas->Nota(false, e, 15, 55, {{1, 1102000, "230"}, {2, 1102000, "120"}},
                 {{1, 3, "100", "0", "10"}, {1, 4, "100", "0", "10"}, {2, 3, "100", "0", "20"}});
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    std::vector<std::string> wScript;
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, false, [](TTelaPlanoCAT&) {}, &wScript));
    EXPECT_EQ(Dialogos(), std::vector<std::string>{"Processo de aplicação do plano de configuração portaria CAT 66/2018 finalizado!"});
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODOBS, BDCODTIPO from OKA_EMP_TC195ENT order by 1, 2, 3"),
              (std::vector<std::string>{"7 15 1 901 146"}));
    // 501: products 300.00 + IPI 40.00 in the ICMS value; 502: IPI 40.00 in the other value.
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODAJU, BDVLRICMS, BDOUTVLR, BDDESCCOMPL from "
                            "OKA_EMP_TC197ENT order by 1, 2, 3, 4"),
              (std::vector<std::string>{"7 15 1 501 340 0 1102", "7 15 1 502 0 40 1102"}));
    EXPECT_EQ(teste::Coluna("select count(*) from OKA_EMP_TC197ENT where BDORDEMOUTOBR is null"), std::vector<std::string>{"0"});
    ConfereOrfaos();
  }
}


// Models 6 go to C195 as C595 rows, 57 to D195/D197; model 2 is never selected; an entry holding
// observations 1 and 2 gets its two new ones as 3 and 4.
TEST_F(PlanoAjusteEstadualExecucao, GruposDeModelosENumeracao) {
  for (int c : {901, 902, 800, 801}) RegistraObservacao(Con(), c, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  for (int wObs : {901, 902})
    AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                            {{"BDCODOBSC195", Variant(wObs)}, {"BDCODAJUC197", Variant(501)},
                                             {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  FNotas->Nota(false, cEmp, 15, 55, {{1, 1102000, "100"}}, {{1, 3, "100"}});
  FNotas->Observacao(cEmp, 15, 1, 800);
  FNotas->Observacao(cEmp, 15, 2, 801);
  FNotas->Nota(false, cEmp, 16, 6, {{1, 1102000, "60"}});
  FNotas->Nota(false, cEmp, 17, 57, {{1, 1102000, "57"}});
  FNotas->Nota(false, cEmp, 18, 2, {{1, 1102000, "20"}});
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, false));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMOBS, BDCODOBS, coalesce(BDTIPOOPERACAO, '-') from OKA_EMP_TC195ENT "
                            "order by 1, 2"),
              (std::vector<std::string>{"15 1 800 -", "15 2 801 -", "15 3 901 -", "15 4 902 -", "16 1 901 C595",
                                        "16 2 902 C595"}));
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, BDCODAJU, BDVLRICMS from OKA_EMP_TC197ENT order by 1, 2"),
              (std::vector<std::string>{"15 3 1 501 100", "15 4 1 501 100", "16 1 1 501 60", "16 2 1 501 60"}));
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMOBS, BDCODOBS from OKA_EMP_TD195ENT order by 1, 2"),
              (std::vector<std::string>{"17 1 901", "17 2 902"}));
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, BDCODAJU, BDVLRICMS from OKA_EMP_TD197ENT order by 1, 2"),
              (std::vector<std::string>{"17 1 1 501 57", "17 2 1 501 57"}));
    ConfereOrfaos();
  }
}

// CAT-SP calculation type 4: rows of value 0 at rate 0.01 for items with other taxes and no IPI.
TEST_F(PlanoAjusteEstadualExecucao, TipoDeCalculoQuatro) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDTIPCALC", Variant(4)}});
  TItemExec wOutros{1, 1102000, "100"};
  wOutros.OutrosImp = "5";
  TItemExec wComIPI{1, 1102000, "100"};
  wComIPI.OutrosImp = "5";
  wComIPI.IPI = "3";
  FNotas->Nota(false, cEmp, 15, 55, {wOutros});
  FNotas->Nota(false, cEmp, 16, 55, {wComIPI});
  EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, false));
  EXPECT_EQ(teste::Linhas("select BDCHAVE, BDCODAJU, BDBICMS, BDVLRICMS, BDOUTVLR, BDALIQICMS * 100 from OKA_EMP_TC197ENT order by 1"),
            (std::vector<std::string>{"15 501 0 0 0 1"}));
  ConfereOrfaos();
}

// A SEF-SC observation whose adjustments have rates 12 and 17 is written per product; one whose
// adjustments all have rate 12 as one summed row.
TEST_F(PlanoAjusteEstadualExecucao, SEFSCPorProdutoQuandoAsAliquotasDiferem) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SC10000001");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(FDono, "SC");
  for (const char* a : {"12", "17"})
    AcaoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(FDono, wPlano,
                                            {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                             {"BDSUMPROD", Variant("TRUE")}, {"BDVALOR", Variant(0)},
                                             {"BDALIQICMS", Variant(Valor(a))}});
  FNotas->Nota(false, cEmp, 15, 55, {{1, 1102000, "300"}}, {{1, 3, "100", "12"}, {1, 4, "200", "17"}});
  FNotas->Nota(false, cEmp, 16, 55, {{1, 1102000, "300"}}, {{1, 3, "100", "12"}, {1, 4, "200", "12"}});
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESSEFSCMGR>(wPlano, false));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMOBS, BDCODAJU, coalesce(BDCODPROD, 0), BDALIQICMS, BDVLRICMS from "
                            "OKA_EMP_TC197ENT order by 1, 4"),
              (std::vector<std::string>{"15 1 501 3 12 100", "15 1 501 4 17 200", "16 1 501 0 12 300"}));
    ConfereOrfaos();
  }
}


// The host's SEF-SC filter screen, told apart by its class name.
class TTelaFiltroSEFSCExec : public TComponent {
public:
  TTelaFiltroSEFSCExec() : TComponent(nullptr) {}
  std::string_view ClassName() const override { return "TfrFiltroPlanoSEFSC"; }
};

// Run from the SEF-SC filter screen, two actions of one observation and code with rates 12 and 17
// force rows per product: only the items whose product lines have more than one rate are split by
// product; an item of one rate gives one row of its lines without product. Another company's
// entry stays without rows; a second run leaves the figures.
TEST_F(PlanoAjusteEstadualExecucao, SEFSCForcadoPorProdutoSoNosItensDeVariasAliquotas) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SC10000001");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(FDono, "SC");
  for (const char* a : {"12", "17"})
    AcaoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(FDono, wPlano,
                                            {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                             {"BDSUMPROD", Variant("TRUE")}, {"BDVALOR", Variant(0)},
                                             {"BDALIQICMS", Variant(Valor(a))}});
  for (int e : {cEmp, cOutra})
    FNotas->Nota(false, e, 15, 55, {{1, 1102000, "150"}, {2, 1102000, "100"}},
                 {{1, 3, "100", "12"}, {1, 4, "50", "12"}, {2, 5, "30", "12"}, {2, 6, "70", "17"}});
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TTelaFiltroSEFSCExec wTela;
    TTelaPlanoCAT t(wPlano);
    auto* m = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&wTela, false);
    t.Liga(*m, false);
    EXPECT_TRUE(m->Execute(false));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, coalesce(BDCODPROD, 0), BDALIQICMS, BDVLRICMS from "
                            "OKA_EMP_TC197ENT order by 1, 2, 3"),
              (std::vector<std::string>{"7 15 0 12 150", "7 15 5 12 30", "7 15 6 17 70"}));
    ConfereOrfaos();
  }
}

// Observations per CFOP: with 5102 registered only 5405's is created, with a code inside the block
// the registry reserved, and the adjustments of each item go under its CFOP's observation.
TEST_F(PlanoAjusteEstadualExecucao, ObservacoesPorCFOP) {
  RegistraObservacao(Con(), 950, "CT5102");
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODAJUC197", Variant(501)}, {"BDGERAROBSERVACAO", Variant("TRUE")},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  FNotas->Nota(true, cEmp, 25, 55, {{1, 5102000, "100"}, {2, 5405000, "40"}}, {{1, 3, "100"}, {2, 4, "40"}});
  const int wAntes = std::stoi(teste::Coluna("select coalesce(max(BDCODOBS), 0) from OKA_BASE_TOBSERVACAO").at(0));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true));
    EXPECT_EQ(Dialogos().size(), 1u);
    const auto wNovas = teste::Linhas("select BDCODEXP, BDNOMEOBS, BDTIPOOBS, BDCODTIPO from OKA_BASE_TOBSERVACAO where "
                                      "BDCODOBS <> 950 order by BDCODOBS");
    EXPECT_EQ(wNovas, std::vector<std::string>{"CT5405 Observação para CFOP 5405 0 146"});
    const int wCodigo = std::stoi(teste::Coluna("select BDCODOBS from OKA_BASE_TOBSERVACAO where BDCODEXP = 'CT5405'").at(0));
    EXPECT_GT(wCodigo, wAntes);
    EXPECT_EQ(teste::Linhas("select o.BDCODEXP, a.BDVLRICMS from OKA_EMP_TC197SAI a join OKA_EMP_TC195SAI c on "
                            "(c.BDCODEMP = a.BDCODEMP and c.BDCHAVE = a.BDCHAVE and c.BDORDEMOBS = a.BDORDEMOBS) join "
                            "OKA_BASE_TOBSERVACAO o on (o.BDCODOBS = c.BDCODOBS) order by 1"),
              (std::vector<std::string>{"CT5102 100", "CT5405 40"}));
    ConfereOrfaos();
  }
}

// A database error while staging the observations: "Erro no cadastro de observações!", nothing
// written, the run stopped.
TEST_F(PlanoAjusteEstadualExecucao, FalhaNoCadastroDeObservacoes) {
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODAJUC197", Variant(501)}, {"BDGERAROBSERVACAO", Variant("TRUE")},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  FNotas->Nota(true, cEmp, 25, 55, {{1, 5405000, "40"}}, {{1, 4, "40"}});
  Con().ExecSQL("create exception EX_TESTE_OBS 'recusado'");
  Con().ExecSQL("create trigger TBI_TESTE_OBS for TMP_OKA_BASE_TOBSERVACAO_TEMP before insert as begin exception EX_TESTE_OBS; end");
  EXPECT_FALSE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true));
  const auto d = Dialogos();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].rfind("Erro no cadastro de observações!\rErro: ", 0), 0u) << d[0];
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_BASE_TOBSERVACAO"), std::vector<std::string>{"0"});
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_EMP_TC195SAI"), std::vector<std::string>{"0"});
}

// A failing statement of the run leaves every table as it was, the observations per CFOP included,
// and is told with the plan's description.
TEST_F(PlanoAjusteEstadualExecucao, FalhaDoScriptNaoGravaNada) {
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODAJUC197", Variant(501)}, {"BDGERAROBSERVACAO", Variant("TRUE")},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  FNotas->Nota(true, cEmp, 25, 55, {{1, 5405000, "40"}}, {{1, 4, "40"}});
  Con().ExecSQL("create exception EX_TESTE_C197 'recusado'");
  Con().ExecSQL("create trigger TBI_TESTE_C197 for OKA_EMP_TC197SAI before insert as begin exception EX_TESTE_C197; end");
  EXPECT_FALSE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true));
  const auto d = Dialogos();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].rfind("Erro na aplicação do plano de configuração portaria CAT 66/2018!\rErro: ", 0), 0u) << d[0];
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_BASE_TOBSERVACAO"), std::vector<std::string>{"0"});
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_EMP_TC195SAI"), std::vector<std::string>{"0"});
}

// PegarSQL builds the line query and the five first statements and executes nothing; the final
// document number compares BDNUMDOCINI on entries and BDNUMDOCFIM on exits; a key range and one
// action of the plan restrict the run.
TEST_F(PlanoAjusteEstadualExecucao, FiltrosDaTelaESomenteSQL) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  const int wSegunda = AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(
      FDono, wPlano,
      {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(502)}, {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  RegistraCodAju(Con(), 502, "SP10090719");
  FNotas->Nota(false, cEmp, 15, 55, {{1, 1102000, "100"}}, {{1, 3, "100"}}, "100");
  FNotas->Nota(false, cEmp, 16, 55, {{1, 1102000, "150"}}, {{1, 3, "150"}}, "150");
  FNotas->Nota(false, cEmp, 17, 55, {{1, 1102000, "200"}}, {{1, 3, "200"}}, "200");
  std::vector<std::string> wScript;
  EXPECT_FALSE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, false, [](TTelaPlanoCAT& t) { t.DocFim.SetText("150"); },
                                                      &wScript, true));
  EXPECT_EQ(wScript.size(), 5u);
  EXPECT_TRUE(Dialogos().empty());
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_EMP_TC195ENT"), std::vector<std::string>{"0"});

  EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, false, [&](TTelaPlanoCAT& t) {
    t.DocFim.SetText(" 150 ");
    t.Chave.SetValor(wSegunda);
  }));
  Dialogos();
  EXPECT_EQ(teste::Linhas("select BDCHAVE, BDCODAJU, BDVLRICMS from OKA_EMP_TC197ENT order by 1"),
            (std::vector<std::string>{"15 502 100", "16 502 150"}));
  EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, false, [](TTelaPlanoCAT& t) { t.ChaveIni.SetText("17"); }));
  Dialogos();
  EXPECT_EQ(teste::Linhas("select BDCHAVE, BDCODAJU, BDVLRICMS from OKA_EMP_TC197ENT order by 1, 2"),
            (std::vector<std::string>{"15 502 100", "16 502 150", "17 501 200", "17 502 200"}));

  // An exit numbered 100 to 300 passes the final number 150 only by its first number.
  FNotas->Nota(true, cEmp, 25, 55, {{1, 5102000, "100"}}, {{1, 3, "100"}}, "100");
  Con().ExecSQL("update OKA_EMP_TMOVSAI set BDNUMDOCFIM = '300' where BDCHAVE = 25");
  EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true, [](TTelaPlanoCAT& t) { t.DocFim.SetText("150"); }));
  Dialogos();
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_EMP_TC197SAI"), std::vector<std::string>{"0"});
  // A number that is not a whole number stops the run before it writes.
  EXPECT_FALSE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true, [](TTelaPlanoCAT& t) { t.DocFim.SetText("1 or 1=1"); }));
  const auto d = Dialogos();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NE(d[0].find("Número final inválido"), std::string::npos) << d[0];
  ConfereOrfaos();
}

// An AJUSTE action's series with a quote ("X'OR'") is one literal: it selects only the entry of that series.
TEST_F(PlanoAjusteEstadualExecucao, SerieDaAcaoEUmLiteral) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOAJUSTEMGR>(FDono, "Ajuste");
  AcaoCAT<TOKA_BASE_TPLANOACOESAJUSTEMGR>(FDono, wPlano,
                                           {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                            {"BDSUMPROD", Variant("TRUE")}, {"BDVALOR", Variant(1)},
                                            {"BDSERIE", Variant("X'OR'")}});
  FNotas->Nota(false, cEmp, 15, 55, {{1, 1102000, "100"}}, {{1, 3, "100"}}, nullptr, "X'OR'");
  FNotas->Nota(false, cEmp, 16, 55, {{1, 1102000, "100"}}, {{1, 3, "100"}}, nullptr, "A");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESAJUSTEMGR>(wPlano, false));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDCODOBS, BDCODTIPO from OKA_EMP_TC195ENT order by 1"),
              (std::vector<std::string>{"15 901 166"}));
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDCODAJU, BDVLRICMS from OKA_EMP_TC197ENT order by 1"),
              (std::vector<std::string>{"15 501 100"}));
    ConfereOrfaos();
  }
}


// ---- C177 -----------------------------------------------------------------------------------------

// The Pernambuco complement: the register 1970 flag by CST and nature (PE03), the 1960 percentage
// and flag FALSE (PE01), a C177 row the import wrote replaced by the plan's, nothing written without
// a configuration.
TEST_F(PlanoAjusteEstadualExecucao, ComplementoC177) {
  Con().ExecSQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (5, 'PE030200', 'Incentivo')");
  Con().ExecSQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (6, 'PE010100', 'Credito')");
  Con().ExecSQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDREFERENCIA, BDCODIGO, BDEXPINCENTFISCAIS) values (7, 202401, 3, 'TRUE')");
  Con().ExecSQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODSUBAPU, BDCODIGO, BDVIGINICIAL, BDVIGFINAL, "
                "BDPERCINCENTINTER) values (7, 1, 2, 3, 202401, 0, 12)");
  Con().ExecSQL("insert into OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODSUBAPU, BDCODIGO, BDVIGINICIAL, BDVIGFINAL, "
                "BDPERCCREDPRES) values (7, 1, 1, 3, 202401, 0, 47.5)");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOC177MGR>(FDono, "PE");
  AcaoCAT<TOKA_BASE_TPLANOACOESC177MGR>(FDono, wPlano,
                                         {{"BDCODITEMGIAF", Variant(5)}, {"BDSAIINCENTIVADAPORIMP", Variant("TRUE")},
                                          {"BDINCENTIVOTRANSP", Variant("FALSE")}, {"BDMOVIMENTO", Variant(2)}});
  AcaoCAT<TOKA_BASE_TPLANOACOESC177MGR>(FDono, wPlano,
                                         {{"BDCODITEMGIAF", Variant(6)}, {"BDOPEDIFIMPORTACAO", Variant("TRUE")},
                                          {"BDINCENTIVOTRANSP", Variant("TRUE")}, {"BDMOVIMENTO", Variant(1)}});
  TProdutoExec wCST200{1, 3, "100"}, wCST000{1, 4, "50"};
  wCST200.CST = 23;  // "200" and "000" in the official table
  wCST000.CST = 1;
  FNotas->Nota(true, cEmp, 25, 55, {{1, 5102000, "150"}}, {wCST200, wCST000});
  FNotas->Nota(false, cEmp, 15, 55, {{1, 3102000, "100"}}, {wCST200});
  // The import wrote the exit's first line a C177 row of its own.
  {
    auto* c = TOKA_EMP_TMOVPROSAIC177MGR::CreateMgr(&FDono, true, false);
    c->CommandText("select * from OKA_EMP_TMOVPROSAIC177 where 1 = 0");
    c->Append();
    for (const auto& [k, v] : std::map<std::string, int>{{"BDCODEMP", cEmp}, {"BDCHAVE", 25}, {"BDORDEM", 1}, {"BDORDEMPRO", 1},
                                                          {"BDCODINFAD", 99}, {"BDCODTIPO", 152}})
      c->FN(k).SetAsInteger(v);
    c->Post();
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESC177MGR>(wPlano, true));
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESC177MGR>(wPlano, false));
    EXPECT_EQ(Dialogos().size(), 2u);
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMPRO, BDCODINFAD, BDOPEINCENTIVADA, BDINCENTIVOTRANSP, "
                            "BDSAIINCENTIVADAPORIMP, BDPERCREDPRESUMIDO * 10, BDCODTIPO from OKA_EMP_TMOVPROSAIC177 order by 1, 2"),
              (std::vector<std::string>{"25 1 5 TRUE FALSE TRUE 120 151", "25 2 5 TRUE FALSE FALSE 120 151"}));
    EXPECT_EQ(teste::Linhas("select BDCHAVE, BDORDEMPRO, BDCODINFAD, BDINCENTIVOTRANSP, BDOPEDIFIMPORTACAO, "
                            "BDPERCREDPRESUMIDO * 10, BDCODTIPO from OKA_EMP_TMOVPROENTC177 order by 1, 2"),
              (std::vector<std::string>{"15 1 6 TRUE FALSE 475 151"}));
    ConfereOrfaos();
  }
  // Without its register configuration the action writes nothing, and the plan's lines lose the
  // rows it wrote before.
  Con().ExecSQL("delete from OKA_INT_TSPEDICMSCONF1970");
  EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESC177MGR>(wPlano, true));
  Dialogos();
  EXPECT_EQ(teste::Coluna("select count(*) from OKA_EMP_TMOVPROSAIC177"), std::vector<std::string>{"0"});
}


// ---- CAT 42 plan lines ------------------------------------------------------------------------------

// createVinc replaces a line's natures, CSTs and NCMs: three empty lists remove every link; natures
// 5102, 5405 and one NCM give two nature rows and one NCM row, numbered; a code that is not a number
// is refused and a failing insert rolls back, the line keeping its links; other lines untouched.
TEST_F(PlanoAjusteEstadualExecucao, VinculosDasLinhasCAT42) {
  Con().ExecSQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDDESCRICAO) values (1, 'CAT 42')");
  auto* m = TOKA_BASE_TPLANOACOESCAT42SPMGR::CreateMgr(&FDono, true);
  m->CommandText("select * from OKA_BASE_TPLANOACOESCAT42SP where 1 = 0");
  int wLinhas[2] = {0, 0};
  for (int& k : wLinhas) {
    m->Append();
    k = m->GetChaveServidor(1, 0, 1);
    m->SetCODPLACAT42SP(1);
    m->SetCHAVE(k);
    m->Post();
  }
  ASSERT_NE(wLinhas[0], wLinhas[1]);
  auto* v = m->DAOVinc();
  auto Vinculos = [&](int prLinha) {
    TTextoSQL w("select BDORDEM, coalesce(BDCODNAT, 0) as N, coalesce(BDCODCST, 0) as C, coalesce(BDNCMPROD, 0) as M from "
                "OKA_BASE_TVINCPLANOCAT42SP where BDCODPLACAT42SP = 1 and BDCHAVE = ");
    w << prLinha << " order by BDORDEM";
    return teste::Linhas(w.Texto());
  };
  ASSERT_TRUE(v->createVinc(1, wLinhas[1], {"84099900"}, {"60"}, {"5102000"}));
  ASSERT_TRUE(v->createVinc(1, wLinhas[0], {}, {"60"}, {"1102000"}));
  EXPECT_TRUE(v->createVinc(1, wLinhas[0], {}, {}, {}));
  EXPECT_TRUE(Vinculos(wLinhas[0]).empty());
  EXPECT_TRUE(v->createVinc(1, wLinhas[0], {"84099900"}, {}, {"5102000", "5405000"}));
  EXPECT_EQ(Vinculos(wLinhas[0]), (std::vector<std::string>{"1 5102000 0 0", "2 5405000 0 0", "3 0 0 84099900"}));
  EXPECT_FALSE(v->createVinc(1, wLinhas[0], {}, {"1 or 1=1"}, {}));
  EXPECT_FALSE(v->ErroVinc().empty());
  Con().ExecSQL("create exception EX_TESTE_CAT42 'recusado'");
  Con().ExecSQL("create trigger TBI_TESTE_CAT42 for OKA_BASE_TVINCPLANOCAT42SP before insert as begin "
                "if (new.BDNCMPROD = 1) then exception EX_TESTE_CAT42; end");
  EXPECT_FALSE(v->createVinc(1, wLinhas[0], {"1"}, {}, {"5102000"}));
  EXPECT_NE(v->ErroVinc().find("recusado"), std::string::npos) << v->ErroVinc();
  EXPECT_EQ(Vinculos(wLinhas[0]), (std::vector<std::string>{"1 5102000 0 0", "2 5405000 0 0", "3 0 0 84099900"}));
  EXPECT_EQ(Vinculos(wLinhas[1]), (std::vector<std::string>{"1 5102000 0 0", "2 0 60 0", "3 0 0 84099900"}));
  auto* f = TOKA_BASE_TVINCPLANOCAT42SPMGR::CreateMgr(&FDono, false);
  f->find(1, wLinhas[0]);
  ASSERT_EQ(f->RecordCount(), 3);
  EXPECT_EQ(f->FieldByName("BDNAT").AsString(), "5.102-000");
}


// ---- application during an import --------------------------------------------------------------------

// The import's managers of one exit, in memory, as the exit writers hold them: the header (its
// participant's state), the item and product-line managers, the C195 manager with its C197 manager,
// the observation registry of the import.
struct TImportacaoSaida {
  TComponent Dono{nullptr};
  TLancamentoSaidaMGR* Cab = TLancamentoSaidaMGR::CreateMgr(&Dono, false, true);
  TLancamentoItemSaidaMGR* Itens = TLancamentoItemSaidaMGR::CreateMgr(&Dono, false, true);
  TOKA_EMP_TMOVPROSAIMGR* Pro = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&Dono, false, true);
  TOKA_EMP_TC195SAIMGR* C195 = TOKA_EMP_TC195SAIMGR::CreateMGR(&Dono, false, true);
  TObservacaoMGR* Obs = TObservacaoMGR::CreateMgr(&Dono, false, false, true);

  TImportacaoSaida() {
    Pro->SetDaoLancamentoPadrao(Cab);
    Obs->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
    if (!Cab->Active()) Cab->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
    if (!Itens->Active()) Itens->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    if (!Pro->Active()) Pro->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
  }
  void Cabecalho(int prChave, const char* prUF) {
    Cab->Append();
    Cab->FN("BDCODEMP").SetAsInteger(cEmp);
    Cab->FN("BDCHAVE").SetAsInteger(prChave);
    Cab->FN("BDSIGLAUFTER").SetAsString(prUF);
    Cab->Post();
  }
  // A product line written by the product-line writer: value and rate.
  TDAOFactory* Linha(int prChave, int prOrdemPro, const char* prValor, const char* prAliq = "0",
                     const char* prProduto = "P1") {
    Pro->Append();
    Pro->FN("BDCODEMP").SetAsInteger(cEmp);
    Pro->FN("BDCHAVE").SetAsInteger(prChave);
    Pro->FN("BDORDEM").SetAsInteger(1);
    Pro->FN("BDORDEMPRO").SetAsInteger(prOrdemPro);
    Pro->FN("BDVLRITEM").SetAsCurrency(Valor(prValor));
    Pro->FN("BDALIQICMS").SetAsCurrency(Valor(prAliq));
    if (TField* f = Pro->FindField("BDCODPRODARQ")) f->SetAsString(prProduto);
    Pro->Post();
    return Pro;
  }
};

TParametroFiltroTrocaCAT LinhaSaida(int prNatureza) {
  TParametroFiltroTrocaCAT p;
  p.iTIPOLAN = 2;
  p.iCODNAT = prNatureza;
  p.iMODELO = 55;
  return p;
}

// Two product lines of one CFOP under CAT-SP write one observation and one summed adjustment, with
// the automatic origin; the SPED manager is told the plan wrote the entry's rows.
TEST_F(PlanoAjusteEstadualExecucao, ImportacaoSomaAsLinhasDoCFOP) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  TImportacaoSaida i;
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoMovProSai", TTextoSQL());
  e->SetDAOObservacao(i.Obs);
  i.Cabecalho(25, "");
  int wChave = 0;
  for (auto [o, v] : {std::pair{1, "100"}, std::pair{2, "50"}}) {
    auto p = LinhaSaida(5102000);
    e->AplicaAcoesMovProd(i.Linha(25, o, v), i.C195, p, wChave, 202403);
  }
  EXPECT_EQ(wChave, 1);
  EXPECT_TRUE(i.C195->GetAplicouPlanoCAT());
  ASSERT_EQ(i.C195->RecordCount(), 1);
  EXPECT_EQ(i.C195->FieldByName("BDCODOBS").AsInteger(), 901);
  EXPECT_EQ(i.C195->FieldByName("BDCODTIPO").AsInteger(), 147);
  auto* j = i.C195->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_EQ(j->RecordCount(), 1);
  EXPECT_EQ(j->FieldByName("BDVLRICMS").AsCurrency(), Valor("150"));
  EXPECT_EQ(j->FieldByName("BDDESCCOMPL").AsString(), "5102");
  EXPECT_EQ(j->FieldByName("BDORDEMOUTOBR").AsInteger(), 1);
}

// An exit to a participant abroad (state "EX") on nature 5102 gets the observation per CFOP of 7102,
// appended to the import's registry with a sequence code and its name.
TEST_F(PlanoAjusteEstadualExecucao, ImportacaoCFOPDoExterior) {
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODAJUC197", Variant(501)}, {"BDGERAROBSERVACAO", Variant("TRUE")},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  TImportacaoSaida i;
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoMovProSai", TTextoSQL());
  e->SetDAOObservacao(i.Obs);
  i.Cabecalho(25, "EX");
  int wChave = 0;
  auto p = LinhaSaida(5102000);
  e->AplicaAcoesMovProd(i.Linha(25, 1, "80"), i.C195, p, wChave, 202403);
  ASSERT_EQ(i.Obs->RecordCount(), 1);
  EXPECT_EQ(i.Obs->FieldByName("BDCODEXP").AsString(), "CT7102");
  EXPECT_EQ(i.Obs->FieldByName("BDNOMEOBS").AsString(), "Observação para CFOP 7102");
  EXPECT_EQ(i.C195->FieldByName("BDCODOBS").AsInteger(), i.Obs->FieldByName("BDCODOBS").AsInteger());
  EXPECT_EQ(i.C195->GetDAOOutrasObrigacoesTributaveis()->FieldByName("BDDESCCOMPL").AsString(), "7102");
}

// A SEF-SC plan on an exit whose product lines have rates 12, 12 and 17 switches to rows per product
// at the third line (a fourth line has a row of its own); the entry keeps the sum of its lines.
TEST_F(PlanoAjusteEstadualExecucao, ImportacaoSEFSCPassaAPorProduto) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SC10000001");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(FDono, "SC");
  AcaoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDVALOR", Variant(0)}});
  TImportacaoSaida i;
  auto* e = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoMovProSai", TTextoSQL());
  e->SetDAOObservacao(i.Obs);
  i.Cabecalho(25, "SC");
  int wChave = 0;
  struct L { int Ordem; const char *Valor, *Aliq, *Produto; };
  for (const L& l : {L{1, "100", "12", "P1"}, L{2, "50", "12", "P2"}, L{3, "30", "17", "P3"}, L{4, "20", "12", "P4"}}) {
    auto p = LinhaSaida(5102000);
    e->AplicaAcoesMovProd(i.Linha(25, l.Ordem, l.Valor, l.Aliq, l.Produto), i.C195, p, wChave, 202403);
  }
  auto* j = i.C195->GetDAOOutrasObrigacoesTributaveis();
  std::vector<std::string> wLinhas;
  Currency wTotal;
  for (j->First(); !j->Eof(); j->Next()) {
    wLinhas.push_back(j->FieldByName("BDCODSAIDA").AsString() + " " + j->FieldByName("BDVLRICMS").AsString());
    wTotal += j->FieldByName("BDVLRICMS").AsCurrency();
  }
  // The rows written before the switch take the switching line's product, which adds to them.
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"P3 180", "P4 20"}));
  EXPECT_EQ(wTotal, Valor("200"));
}

// Calculation type 1 on an item line called twice, after its exempt amount grew from 100 to 150,
// ends with 150 accounted for.
TEST_F(PlanoAjusteEstadualExecucao, ImportacaoIsentasCrescem) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDTIPCALC", Variant(1)}});
  TImportacaoSaida i;
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoItemLancamentoSaida", TTextoSQL());
  e->SetDAOObservacao(i.Obs);
  i.Cabecalho(25, "SP");
  i.Itens->Append();
  i.Itens->FN("BDCODEMP").SetAsInteger(cEmp);
  i.Itens->FN("BDCHAVE").SetAsInteger(25);
  i.Itens->FN("BDORDEM").SetAsInteger(1);
  i.Itens->FN("BDISENTASICMS").SetAsCurrency(Valor("100"));
  i.Itens->Post();
  int wChave = 0;
  auto p = LinhaSaida(5102000);
  e->AplicaAcoesMovProd(i.Itens, i.C195, p, wChave, 202403);
  i.Itens->Edit();
  i.Itens->FN("BDISENTASICMS").SetAsCurrency(Valor("150"));
  i.Itens->Post();
  e->AplicaAcoesMovProd(i.Itens, i.C195, p, wChave, 202403);
  auto* j = i.C195->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_EQ(j->RecordCount(), 1);
  EXPECT_EQ(j->FieldByName("BDVLRICMS").AsCurrency(), Valor("150"));
}

// Calculation types 1 and 3 take the exempt and other amounts of the item: an exit whose item has
// one, two or three product lines gets them once, as the same item gets them at import; another
// company's exit stays without rows; a second run leaves the figures.
TEST_F(PlanoAjusteEstadualExecucao, ValorDoItemUmaVezPorItemComVariosProdutos) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  RegistraCodAju(Con(), 502, "SP10090719");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  for (auto [wCodigo, wTipo] : {std::pair{501, 1}, std::pair{502, 3}})
    AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                            {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(wCodigo)},
                                             {"BDTIPCALC", Variant(wTipo)}, {"BDLANCAREM", Variant(0)}});
  TItemExec wItem{1, 5102000, "300", "50"};
  wItem.Outras = "30";
  const std::vector<TProdutoExec> cProdutos = {{1, 3, "100"}, {1, 4, "120"}, {1, 5, "80"}};
  for (int n = 1; n <= 3; ++n)
    FNotas->Nota(true, cEmp, 14 + n, 55, {wItem}, std::vector<TProdutoExec>(cProdutos.begin(), cProdutos.begin() + n));
  FNotas->Nota(true, cOutra, 16, 55, {wItem}, std::vector<TProdutoExec>(cProdutos.begin(), cProdutos.begin() + 2));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDCODAJU, BDVLRICMS from OKA_EMP_TC197SAI order by 1, 2, 3"),
              (std::vector<std::string>{"7 15 501 50", "7 15 502 30", "7 16 501 50", "7 16 502 30", "7 17 501 50",
                                        "7 17 502 30"}));
    ConfereOrfaos();
  }
  // The same item at import.
  TImportacaoSaida i;
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoItemLancamentoSaida", TTextoSQL());
  e->SetDAOObservacao(i.Obs);
  i.Cabecalho(25, "SP");
  i.Itens->Append();
  i.Itens->FN("BDCODEMP").SetAsInteger(cEmp);
  i.Itens->FN("BDCHAVE").SetAsInteger(25);
  i.Itens->FN("BDORDEM").SetAsInteger(1);
  i.Itens->FN("BDISENTASICMS").SetAsCurrency(Valor("50"));
  i.Itens->FN("BDOUTRASICMS").SetAsCurrency(Valor("30"));
  i.Itens->Post();
  int wChave = 0;
  auto p = LinhaSaida(5102000);
  e->AplicaAcoesMovProd(i.Itens, i.C195, p, wChave, 202403);
  auto* j = i.C195->GetDAOOutrasObrigacoesTributaveis();
  std::vector<std::string> wImportacao;
  for (j->First(); !j->Eof(); j->Next())
    wImportacao.push_back(j->FieldByName("BDCODAJU").AsString() + " " + j->FieldByName("BDVLRICMS").AsString());
  std::sort(wImportacao.begin(), wImportacao.end());
  EXPECT_EQ(wImportacao, (std::vector<std::string>{"501 50", "502 30"}));
}

// Calculation type 2 takes the substituted taxpayer's ICMS of the item's SP retained-tax row: an
// exit whose item has one, two or three product lines gets it once; another company's exit stays
// without rows; a second run leaves the figures.
TEST_F(PlanoAjusteEstadualExecucao, ImpostoSubstituidoUmaVezPorItemComVariosProdutos) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDTIPCALC", Variant(2)}, {"BDLANCAREM", Variant(0)}});
  const TItemExec wItem{1, 5102000, "300"};
  const std::vector<TProdutoExec> cProdutos = {{1, 3, "100"}, {1, 4, "120"}, {1, 5, "80"}};
  auto wRetido = [&](int prEmpresa, int prChave) {
    TTextoSQL w("insert into OKA_EMP_TMOVSAIIMPRETSP (BDCODEMP, BDCHAVE, BDORDEM, BDIMPSUBSTITUTO, BDIMPSUBSTITUIDO) "
                "values (");
    w << prEmpresa << ", " << prChave << ", 1, 15, 40)";
    Con().ExecSQL(w.Texto());
  };
  for (int n = 1; n <= 3; ++n) {
    FNotas->Nota(true, cEmp, 14 + n, 55, {wItem}, std::vector<TProdutoExec>(cProdutos.begin(), cProdutos.begin() + n));
    wRetido(cEmp, 14 + n);
  }
  FNotas->Nota(true, cOutra, 16, 55, {wItem}, std::vector<TProdutoExec>(cProdutos.begin(), cProdutos.begin() + 2));
  wRetido(cOutra, 16);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESCATSPMGR>(wPlano, true));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDCODAJU, BDVLRICMS from OKA_EMP_TC197SAI order by 1, 2, 3"),
              (std::vector<std::string>{"7 15 501 40", "7 16 501 40", "7 17 501 40"}));
    ConfereOrfaos();
  }
}

// An adjustment plan that sums the rate differential and the anticipation of the item (each kept
// per item): an entry whose item has one, two or three product lines gets them once (30,00 + 12,00),
// also with a second item of its own figures; another company's entry stays without rows; a second
// run leaves the figures.
TEST_F(PlanoAjusteEstadualExecucao, DifalEAntecipacaoUmaVezPorItemComVariosProdutos) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOAJUSTEMGR>(FDono, "Ajuste");
  AcaoCAT<TOKA_BASE_TPLANOACOESAJUSTEMGR>(FDono, wPlano,
                                           {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                            {"BDSUMDIFALIQ", Variant("TRUE")}, {"BDSUMANTICMS", Variant("TRUE")},
                                            {"BDVALOR", Variant(1)}});
  const std::vector<TProdutoExec> cProdutos = {{1, 3, "100"}, {1, 4, "120"}, {1, 5, "80"}};
  auto wDoItem = [&](int prEmpresa, int prChave, int prOrdem, const char* prDifal, const char* prAnt) {
    TTextoSQL d("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) "
                "values (");
    d << prEmpresa << ", " << prChave << ", " << prOrdem << ", 1, " << Valor(prDifal) << ")";
    Con().ExecSQL(d.Texto());
    TTextoSQL a("insert into OKA_EMP_TMOVENTANTIMP (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMANT, BDIMPRECOLHER) values (");
    a << prEmpresa << ", " << prChave << ", " << prOrdem << ", 1, " << Valor(prAnt) << ")";
    Con().ExecSQL(a.Texto());
  };
  for (int n = 1; n <= 3; ++n) {
    FNotas->Nota(false, cEmp, 14 + n, 55, {{1, 1102000, "300"}},
                 std::vector<TProdutoExec>(cProdutos.begin(), cProdutos.begin() + n));
    wDoItem(cEmp, 14 + n, 1, "30", "12");
  }
  // Two items, each with two product lines.
  FNotas->Nota(false, cEmp, 18, 55, {{1, 1102000, "220"}, {2, 1102000, "100"}},
               {{1, 3, "100"}, {1, 4, "120"}, {2, 5, "60"}, {2, 6, "40"}});
  wDoItem(cEmp, 18, 1, "30", "12");
  wDoItem(cEmp, 18, 2, "5", "1");
  FNotas->Nota(false, cOutra, 16, 55, {{1, 1102000, "300"}},
               std::vector<TProdutoExec>(cProdutos.begin(), cProdutos.begin() + 2));
  wDoItem(cOutra, 16, 1, "30", "12");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa<TOKA_BASE_TPLANOACOESAJUSTEMGR>(wPlano, false));
    EXPECT_EQ(Dialogos().size(), 1u);
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDCODAJU, BDVLRICMS from OKA_EMP_TC197ENT order by 1, 2, 3"),
              (std::vector<std::string>{"7 15 501 42", "7 16 501 42", "7 17 501 42", "7 18 501 48"}));
    ConfereOrfaos();
  }
}

// A C177 plan whose action has no register 1970 configuration writes no C177 row.
TEST_F(PlanoAjusteEstadualExecucao, ImportacaoC177SemConfiguracao) {
  Con().ExecSQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (5, 'PE030200', 'Incentivo')");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOC177MGR>(FDono, "PE");
  AcaoCAT<TOKA_BASE_TPLANOACOESC177MGR>(FDono, wPlano, {{"BDCODITEMGIAF", Variant(5)}, {"BDMOVIMENTO", Variant(2)}});
  TImportacaoSaida i;
  auto* c177 = TOKA_EMP_TMOVPROSAIC177MGR::CreateMgr(&i.Dono, false, true);
  if (!c177->Active()) c177->CommandText("select * from OKA_EMP_TMOVPROSAIC177 where 1 = 0");
  auto* e = TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoMovProSai", TTextoSQL());
  i.Cabecalho(25, "PE");
  int wChave = 0;
  auto p = LinhaSaida(5102000);
  e->AplicaAcoesMovProd(i.Linha(25, 1, "80"), c177, p, wChave, 202403);
  EXPECT_EQ(c177->RecordCount(), 0);
  EXPECT_FALSE(c177->GetAplicouPlanoC177());
  // With its configuration the line gets its row and the manager is told.
  Con().ExecSQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDREFERENCIA, BDCODIGO, BDEXPINCENTFISCAIS) values (7, 202401, 3, 'TRUE')");
  Con().ExecSQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODSUBAPU, BDCODIGO, BDVIGINICIAL, BDVIGFINAL, "
                "BDPERCINCENTINTER) values (7, 1, 2, 3, 202401, 0, 12)");
  e->AplicaAcoesMovProd(i.Pro, c177, p, wChave, 202403);
  ASSERT_EQ(c177->RecordCount(), 1);
  EXPECT_TRUE(c177->GetAplicouPlanoC177());
  EXPECT_EQ(c177->FieldByName("BDCODINFAD").AsInteger(), 5);
  EXPECT_EQ(c177->FieldByName("BDPERCREDPRESUMIDO").AsCurrency(), Valor("12"));
}


// ---- SEF-SC action screen ------------------------------------------------------------------------

// Saving a new action with three natures and one CST writes three link rows, the CST on the first;
// an edited action whose new links fail keeps its old ones; a loaded action shows its filters.
TEST_F(PlanoAjusteEstadualExecucao, TelaDeAcoesSEFSC) {
  RegistraTelasPlanoAcoesCAT();
  std::unique_ptr<TComponent> wTela(TClassRegistry::CreateByName("TfrCadPlanoAcoesSEFSC", nullptr));
  auto* t = dynamic_cast<TfrCadPlanoAcoesSEFSC*>(wTela.get());
  ASSERT_NE(t, nullptr);
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(FDono, "SC");
  auto* m = t->DAOAcoes();
  m->CommandText("select * from OKA_BASE_TPLANOACOESSEFSC where 1 = 0");
  m->Append();
  m->SetMOVIMENTO(0);
  t->edCODPLACAT->SetValor(wPlano);
  t->edCODNAT->SetSelecionados({1102000, 5102000, 5405000});
  t->edCODCST->SetValor(60);
  ASSERT_TRUE(t->GravaAcao());
  const int wChave = t->edCHAVE->GetCodigo();
  ASSERT_GT(wChave, 0);
  auto Vinculos = [&]() {
    TTextoSQL w("select BDORDEM, coalesce(BDCODNAT, 0) as N, coalesce(BDCODCST, 0) as C, coalesce(BDCODPROD, 0) as P, "
                "coalesce(BDNCMPROD, 0) as M from OKA_BASE_TVINCPLANOSEFSC where BDCODPLASEFSC = ");
    w << wPlano << " and BDCHAVE = " << wChave << " order by BDORDEM";
    return teste::Linhas(w.Texto());
  };
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"1 1102000 60 0 0", "2 5102000 0 0 0", "3 5405000 0 0 0"}));

  // Editing: a link the database refuses leaves the old links (an action without links would match
  // every line).
  t->CarregaAcao(wPlano, wChave);
  EXPECT_EQ(t->pnNatureza->Caption(), "CFOPs Selecionadas");
  EXPECT_EQ(t->pnProduto_FIL->Caption(), "Todos os Produtos");
  EXPECT_EQ(t->pnNCMPROD->Caption(), "Todas as NCMs");
  EXPECT_EQ(t->edCODNAT->GetListaSelecionados(), (std::vector<int>{1102000, 5102000, 5405000}));
  Con().ExecSQL("create exception EX_TESTE_VINC 'recusado'");
  Con().ExecSQL("create trigger TBI_TESTE_VINC for OKA_BASE_TVINCPLANOSEFSC before insert as begin "
                "if (new.BDCODPROD = 13) then exception EX_TESTE_VINC; end");
  m->Edit();
  t->edCODNAT->SetSelecionados({});
  t->edCODNAT->SetText("");
  t->edCODCST->SetSelecionados({});
  t->edCODCST->SetText("");
  t->edCODPROD->SetSelecionados({12, 13});
  EXPECT_FALSE(t->GravaAcao());
  const auto d = Dialogos();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NE(d[0].find("recusado"), std::string::npos) << d[0];
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"1 1102000 60 0 0", "2 5102000 0 0 0", "3 5405000 0 0 0"}));
  // The same edit accepted replaces them.
  t->CarregaAcao(wPlano, wChave);
  m->Edit();
  t->edCODNAT->SetSelecionados({});
  t->edCODCST->SetSelecionados({});
  t->edCODPROD->SetSelecionados({12, 14});
  EXPECT_TRUE(t->GravaAcao());
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"1 0 0 12 0", "2 0 0 14 0"}));
  t->CarregaAcao(wPlano, wChave);
  EXPECT_EQ(t->pnProduto_FIL->Caption(), "Produtos Selecionadas");
  EXPECT_FALSE(t->edNCMPROD->Enabled());

  // The value kind and the adjustment's standard code enable what they need.
  t->cbVALOR->SetItemIndex(2);
  t->cbVALORChange();
  EXPECT_FALSE(t->gbBaseValor->Enabled());
  EXPECT_TRUE(t->edPERCENTUAL->Enabled());
  t->cbVALOR->SetItemIndex(0);
  t->cbVALORChange();
  EXPECT_TRUE(t->gbBaseValor->Enabled());
  EXPECT_FALSE(t->edPERCENTUAL->Enabled());
  t->edCODAJUC197AfterSearch("SC90000003");
  EXPECT_TRUE(t->edORDEMITEM1400->Enabled());
  EXPECT_FALSE(t->edSUBCODAJUC197->Enabled());
  t->edORDEMITEM1400->SetText("7");
  t->edCODAJUC197AfterSearch("SC10000001");
  EXPECT_FALSE(t->edORDEMITEM1400->Enabled());
  EXPECT_EQ(t->edORDEMITEM1400->Text(), "");
  EXPECT_TRUE(t->edSUBCODAJUC197->Enabled());
}


// A transport exit: the item line's whole base goes to the D195/D197 rows of the import.
TEST_F(PlanoAjusteEstadualExecucao, ImportacaoTransporteNoD195) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SP10090718");
  const int wPlano = PlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(FDono, "SP");
  AcaoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(FDono, wPlano,
                                          {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)},
                                           {"BDSUMPROD", Variant("TRUE")}, {"BDTIPCALC", Variant(0)}});
  TImportacaoSaida i;
  auto* d195 = TOKA_EMP_TD195SAIMGR::CreateMGR(&i.Dono, false, true);
  if (!d195->Active()) d195->CommandText("select * from OKA_EMP_TD195SAI where 1 = 0");
  auto* e = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&i.Dono, false);
  e->CarregaDAOAcoesExistentes(wPlano, cEmp, "TImportacaoItemLancamentoSaida", TTextoSQL());
  i.Cabecalho(26, "");
  i.Itens->Append();
  i.Itens->FN("BDCODEMP").SetAsInteger(cEmp);
  i.Itens->FN("BDCHAVE").SetAsInteger(26);
  i.Itens->FN("BDORDEM").SetAsInteger(1);
  i.Itens->FN("BDVLRCONTAB").SetAsCurrency(Valor("80"));
  i.Itens->Post();
  int wChave = 0;
  auto p = LinhaSaida(5102000);
  p.iMODELO = 57;
  e->AplicaAcoesMovProd(i.Itens, d195, p, wChave, 202403);
  EXPECT_TRUE(d195->GetAplicouPlanoCAT());
  ASSERT_EQ(d195->RecordCount(), 1);
  EXPECT_EQ(d195->FieldByName("BDCODOBS").AsInteger(), 901);
  auto* j = d195->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_NE(j, nullptr);
  ASSERT_EQ(j->RecordCount(), 1);
  EXPECT_EQ(j->FieldByName("BDVLRICMS").AsCurrency(), Valor("80"));
}

// The consultation of a plan's actions with their descriptions; plan 0 lists every plan's.
TEST_F(PlanoAjusteEstadualExecucao, ConsultaDasAcoes) {
  RegistraObservacao(Con(), 901, nullptr);
  RegistraCodAju(Con(), 501, "SC10000001");
  const int p1 = PlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(FDono, "SC 1"), p2 = PlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(FDono, "SC 2");
  AcaoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(FDono, p1, {{"BDCODOBSC195", Variant(901)}, {"BDCODAJUC197", Variant(501)}});
  AcaoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(FDono, p2, {{"BDCODOBSC195", Variant(901)}});
  auto* m = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(&FDono, false);
  m->GetConsulta(p1);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FieldByName("BDCODAJUPAD").AsString(), "SC10000001");
  EXPECT_EQ(m->FieldByName("BDNOMEOBS").AsString(), "Observação");
  m->GetConsulta(0);
  EXPECT_EQ(m->RecordCount(), 2);
  for (TOKA_BASE_TPLANOACOESCATPadrao* k :
       {static_cast<TOKA_BASE_TPLANOACOESCATPadrao*>(TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&FDono, false)),
        static_cast<TOKA_BASE_TPLANOACOESCATPadrao*>(TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(&FDono, false)),
        static_cast<TOKA_BASE_TPLANOACOESCATPadrao*>(TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(&FDono, false))}) {
    k->GetConsulta(0);
    EXPECT_EQ(k->RecordCount(), 0) << k->ClassName();
  }
}

}  // namespace uPlanoAjusteEstadualExecucaoTest
}  // namespace escrita
