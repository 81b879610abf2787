// The fragments every plan-script builder shares, on copies of the template database: entries
// stored through the scenario kit as the host stores them, the plan stored as the plan screen
// stores it, and a period run driven through the host screen's controls, which hands the builder
// its inputs for the matched plan row. The texts a builder gives run inside a SELECT.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "plans/scripts/DadosScriptPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "LancamentosPlanoTeste.h"
#include "plans/engine/PlanoTrocaTeste.h"

namespace escrita {
namespace DadosScriptPadraoTest {

using teste::TCenarioLivros;
constexpr int cPlano = 70;
constexpr const char* cFamilia = "teste: fragmentos da base";

class TFamiliaTeste {
public:
  explicit TFamiliaTeste(TFamiliaScriptsPeriodo prFamilia) {
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, std::move(prFamilia));
  }
  ~TFamiliaTeste() { TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia); }
};

// A plan row of kind prTipo for nature prNatureza (0: none), stored as the plan screen stores it.
void LinhaPlano(TComponent& prDono, int prChave, TTipoLancTroca prTipo, int prNatureza) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, true, false);
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  m->Append();
  m->SetCODPLATROCA(cPlano);
  m->SetCHAVE(prChave);
  m->SetTIPOLAN(prTipo);
  if (prNatureza) m->SetCODNAT(prNatureza);
  m->AtualizaQtdFiltro();
  m->Post();
}

using teste::Coluna;

// The keys of the entries a builder's selection answers.
std::vector<std::string> Chaves(const std::string& prConsulta) {
  return Coluna("select lanfil.BDCHAVE from (" + prConsulta + ") lanfil order by 1");
}

// The host's plan-application screen, its controls handed to the run.
struct TTela {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT Empresa{&Dono}, Plano{&Dono}, Chave{&Dono}, Participante{&Dono}, SAT{&Dono};
  TEdit_Date_Padrao_KVT DataIni{&Dono}, DataFim{&Dono};
  TEdit ChaveIni{&Dono}, ChaveFim{&Dono}, DocIni{&Dono}, DocFim{&Dono};
  TMaskEdit Natureza{&Dono};
  TComboBox Pagamento{&Dono};
  TEdit_Numerico_Padrao_KVT VlrIgual{&Dono}, VlrMenor{&Dono}, VlrMaior{&Dono};
  TInconsistencias_KVT Inconsistencias{nullptr};
  TStringList Documentos;

  TTela() {
    Empresa.SetValor(TCenarioLivros::cEmpresa);
    Plano.SetValor(cPlano);
    DataIni.SetData(EncodeDate(2024, 3, 1));
    DataFim.SetData(EncodeDate(2024, 3, 31));
  }

  void Liga(TPlanoTrocaLancamentosMGR& r, TTipoLancTroca prTipo) {
    r.EditCodEmp = &Empresa;
    r.EditCodPlanoTroca = &Plano;
    r.EditChave = &Chave;
    r.EditDataInicial = &DataIni;
    r.EditDataFinal = &DataFim;
    r.TipoTrocaLancTroca = prTipo;
    r.Inconsistencias = &Inconsistencias;
    r.ListaDocumentos = &Documentos;
    r.edChaveInicial = &ChaveIni;
    r.edChaveFinal = &ChaveFim;
    r.edNumDocIni = &DocIni;
    r.edNumDocFim = &DocFim;
    r.cbPagamento = &Pagamento;
    r.edCodTer = &Participante;
    r.edCodNat = &Natureza;
    r.edVlrIgualA = &VlrIgual;
    r.edVlrMenorQue = &VlrMenor;
    r.edVlrMaiorQue = &VlrMaior;
    r.EditEquipamentoSAT = &SAT;
    TComponent d(nullptr);
    if (prTipo == tltEntradas) {
      auto* m = TLancamentoEntradaMGR::CreateMgr(&d, false, false);
      TTextoSQL w("where ENT.BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsultaEntrada(w);
      r.SqlConsultaOriginal = m->GetCommandText();
    } else {
      auto* m = TLancamentoServicoMGR::CreateMgr(&d, false, false);
      TTextoSQL w("where ser.BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsultaServico(w);
      r.SqlConsultaOriginal = m->GetCommandText();
    }
  }
};

// What a builder answered for one matched plan row, its inputs handed as the plan manager hands
// them.
struct TVisto {
  int ChavePlano = 0;
  int ChaveMin = 0, ChaveMax = 0;
  std::string Consulta;      // component base
  std::string ConsultaDAO;   // data-access base
  std::string ChaveBetween;  // component base, bare column
  std::string ChaveBetweenDAO;
  int CFOPFiltro = -1;
};

// A data-access builder base created as the data-access builders are.
std::unique_ptr<TDadosScriptPadrao_DAOFactory> BaseDAO() {
  return std::unique_ptr<TDadosScriptPadrao_DAOFactory>(
      TDAOFactory::CriaDAO<TDadosScriptPadrao_DAOFactory>(nullptr, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, ""));
}

template <class B>
void Entrega(B& b, const TLinhaPlanoPeriodo& l) {
  b.SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
  b.SetDAOSqlLancamentos(l.Linha);
  b.SetTipoLan(l.Execucao->TipoTrocaLancTroca);
  b.SetChaveMin(l.Execucao->ChaveMin());
  b.SetChaveMax(l.Execucao->ChaveMax());
}

TVisto Visto(const TLinhaPlanoPeriodo& l) {
  TDadosScriptPadrao b(nullptr);
  Entrega(b, l);
  auto d = BaseDAO();
  Entrega(*d, l);
  return {l.ChavePlano,
          l.Execucao->ChaveMin(),
          l.Execucao->ChaveMax(),
          b.GetSQLConsultaFiltrada(),
          d->GetSQLConsultaFiltrada(),
          b.GetWhereChaveBetween("", "BDCHAVE"),
          d->GetWhereChaveBetween("MOV"),
          b.GetCFOPFiltro()};
}

// The item table of a run's kind.
std::string TabelaItens(TTipoLancTroca prTipo) {
  return prTipo == tltEntradas ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSERITENS";
}

// The statement a builder would write with the selection: the item lines of the entries it selects
// take PIS equal to the plan row's key.
std::string Marca(TTipoLancTroca prTipo, const TVisto& v) {
  return "update " + TabelaItens(prTipo) + " I set I.BDVLRPIS = " + std::to_string(v.ChavePlano) +
         " where exists (select 1 from (" + v.Consulta +
         ") lanfil where lanfil.BDCODEMP = I.BDCODEMP and lanfil.BDCHAVE = I.BDCHAVE)";
}

// Item lines of a kind as "company.key=PIS".
std::vector<std::string> Itens(TTipoLancTroca prTipo) {
  return Coluna("select BDCODEMP || '.' || BDCHAVE || '=' || cast(coalesce(BDVLRPIS, 0) as integer) from " +
                TabelaItens(prTipo) + " group by BDCODEMP, BDCHAVE, BDVLRPIS order by BDCODEMP, BDCHAVE");
}

class DadosScriptPadrao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::vector<TVisto> FVistos;
  size_t FDialogosVistos = 0;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
  }

  // Runs the plan over the company's entries of kind prTipo and gives what the builders answered.
  std::vector<TVisto> Executa(TTipoLancTroca prTipo) {
    FVistos.clear();
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
      FVistos.push_back(Visto(l));
      l.Script->Add(Marca(prTipo, FVistos.back()));
    });
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, prTipo);
    EXPECT_TRUE(r.Execute(false, true));
    std::vector<std::string> wDialogos;
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i)
      wDialogos.push_back(FRespostas.Dialogos()[i].FMensagem);
    FDialogosVistos = FRespostas.Dialogos().size();
    EXPECT_EQ(wDialogos, std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
    for (const auto& x : t.Inconsistencias.LinhasExibicao()) ADD_FAILURE() << x;
    return FVistos;
  }
};

// Both bases give the run's entries of the company within the key range: another company's entry of
// a key in the range (the transferred one) is never among them, and a second run gives the same rows.
TEST_F(DadosScriptPadrao, SelecaoDoPlanoNaFaixaDeChavesDaEmpresa) {
  // The transferred entry takes the other company's first key, 1.
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  wOutra.Chave = 16;
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  for (int k : {1, 15, 16}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = k;
    FCenario->Grava(d);
  }
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  ASSERT_EQ(Coluna("select BDCODEMP || '.' || BDCHAVE from OKA_EMP_TMOVENT order by 1"),
            (std::vector<std::string>{"7.1", "7.15", "7.16", "9.1"}));

  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    const auto v = Executa(tltEntradas);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].ChaveMin, 1);
    EXPECT_EQ(v[0].ChaveMax, 16);
    EXPECT_EQ(Chaves(v[0].Consulta), (std::vector<std::string>{"1", "15", "16"}));
    EXPECT_EQ(Chaves(v[0].ConsultaDAO), Chaves(v[0].Consulta));
    EXPECT_EQ(Coluna("select lanfil.BDCODEMP from (" + v[0].Consulta + ") lanfil where lanfil.BDCHAVE = 1"),
              std::vector<std::string>{"7"});
    // The key conditions alone run on the stored entries of both companies.
    EXPECT_EQ(Coluna("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 9" + v[0].ChaveBetween),
              std::vector<std::string>{"1"});
    EXPECT_EQ(Coluna("select MOV.BDCHAVE from OKA_EMP_TMOVENTITENS MOV where MOV.BDCODEMP = 7" +
                     v[0].ChaveBetweenDAO + " group by MOV.BDCHAVE order by 1"),
              (std::vector<std::string>{"1", "15", "16"}));
    // The run's statement over the selection reaches the company's item lines only.
    EXPECT_EQ(Itens(tltEntradas), (std::vector<std::string>{"7.1=1", "7.15=1", "7.16=1", "9.1=0"}));
    EXPECT_EQ(v[0].CFOPFiltro, TCenarioLivros::cNatureza);
  }
}

// The key range narrows the selection at both ends; a bound of 0 gives no key condition at all.
TEST_F(DadosScriptPadrao, FaixaDeChavesNasDuasBases) {
  for (int k : {15, 16, 17}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = k;
    FCenario->Grava(d);
  }
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  const auto v = Executa(tltEntradas);
  ASSERT_EQ(v.size(), 1u);
  // The run's selection stays in its work table; the builder is asked again with other ranges.
  std::unique_ptr<TLancamentoEntradaMGR> wLan(TLancamentoEntradaMGR::CreateMgr(nullptr, false));
  wLan->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 15");
  const struct {
    int Min, Max;
    std::vector<std::string> Chaves;
  } cCasos[] = {
      {15, 17, {"15", "16", "17"}}, {16, 17, {"16", "17"}}, {15, 16, {"15", "16"}},
      {16, 16, {"16"}},             {0, 16, {"15", "16", "17"}}, {16, 0, {"15", "16", "17"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Min) + "-" + std::to_string(c.Max));
    TDadosScriptPadrao b(nullptr);
    b.SetDAOSqlLancamentos(wLan.get());
    b.SetTipoLan(tltEntradas);
    b.SetChaveMin(c.Min);
    b.SetChaveMax(c.Max);
    EXPECT_EQ(Chaves(b.GetSQLConsultaFiltrada()), c.Chaves);
    EXPECT_EQ(Coluna("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 7" + b.GetWhereChaveBetween("", "BDCHAVE") +
                     " order by 1"),
              c.Chaves);
    auto d = BaseDAO();
    d->SetChaveMin(c.Min);
    d->SetChaveMax(c.Max);
    EXPECT_EQ(Coluna("select lan.BDCHAVE from OKA_EMP_TMOVENT lan where lan.BDCODEMP = 7" +
                     d->GetWhereChaveBetween("lan") + " order by 1"),
              c.Chaves);
    if (c.Min == 0 || c.Max == 0) {
      EXPECT_EQ(b.GetWhereChaveBetween("lan", "BDCHAVE"), "");
      EXPECT_EQ(d->GetWhereChaveBetween("lan", true), "");
    }
  }
}

// A service run: the plan row of services issued selects only the rendered service, the row of
// services received only the taken one, and an entry of goods of the same company never.
TEST_F(DadosScriptPadrao, ServicosEmitidosERecebidosPeloTipoDaLinha) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());   // key 35
  FCenario->Grava(TCenarioLivros::ServicoPrestadoPadrao());  // key 45
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());        // goods, key 15
  LinhaPlano(FDono, 1, tltServRec, TCenarioLivros::cNaturezaServicoTomado);
  LinhaPlano(FDono, 2, tltServEmi, TCenarioLivros::cNaturezaServicoPrestado);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    const auto v = Executa(tltServicos);
    ASSERT_EQ(v.size(), 2u);
    for (const TVisto& x : v) {
      SCOPED_TRACE(x.ChavePlano);
      const std::vector<std::string> wEsperado{x.ChavePlano == 1 ? "35" : "45"};
      EXPECT_EQ(Chaves(x.Consulta), wEsperado);
      EXPECT_EQ(Chaves(x.ConsultaDAO), wEsperado);
      EXPECT_EQ(x.CFOPFiltro,
                x.ChavePlano == 1 ? TCenarioLivros::cNaturezaServicoTomado : TCenarioLivros::cNaturezaServicoPrestado);
    }
    EXPECT_EQ(Itens(tltServicos), (std::vector<std::string>{"7.35=1", "7.45=2"}));
    EXPECT_EQ(Itens(tltEntradas), std::vector<std::string>{"7.15=0"});
  }
}

// The nature filter: the screen's nature edit wins when it holds text (not a number: 0, never the
// row's nature); an empty edit leaves the plan row's nature; a row without nature gives 0.
TEST_F(DadosScriptPadrao, NaturezaDoFiltroTelaOuLinha) {
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  LinhaPlano(FDono, 2, tltEntradas, 0);
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> wLinhas(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
  TComponent wTela(nullptr);
  TMaskEdit wEdit(&wTela);
  wEdit.SetEditMask("9.999-999;1; ");
  TFiltrosTelaTroca wFiltros(nullptr);
  const struct {
    int Linha;          // plan row key (0: no plan row handed)
    bool ComFiltros;    // screen filters handed
    bool ComEdit;       // nature edit handed
    const char* Texto;  // typed in the nature edit
    int Esperado;
  } cCasos[] = {
      {1, false, false, "", TCenarioLivros::cNatureza},
      {1, true, false, "", TCenarioLivros::cNatureza},
      {1, true, true, "", TCenarioLivros::cNatureza},
      {1, true, true, "5102000", 5102000},
      {1, true, true, "5.102-001", 5102001},
      {1, true, true, "ab", 0},
      {2, true, true, "", 0},
      {2, false, false, "", 0},
      {0, true, true, "", 0},
      {0, true, true, "6102000", 6102000},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Linha) + " '" + c.Texto + "'");
    wEdit.SetText(c.Texto);
    wFiltros.SetEditCodNat(c.ComEdit ? &wEdit : nullptr);
    TDadosScriptPadrao b(nullptr);
    auto d = BaseDAO();
    if (c.Linha) {
      TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
      w << cPlano << " and BDCHAVE = " << c.Linha;
      wLinhas->CommandText(w.Texto());
      ASSERT_EQ(wLinhas->RecordCount(), 1);
      b.SetDAOAcoesExistentes(wLinhas.get());
      d->SetDAOAcoesExistentes(wLinhas.get());
    }
    if (c.ComFiltros) {
      b.SetFiltrosTelaTroca(&wFiltros);
      d->SetFiltrosTelaTroca(&wFiltros);
    }
    EXPECT_EQ(b.GetCFOPFiltro(), c.Esperado);
    EXPECT_EQ(d->GetCFOPFiltro(), c.Esperado);
    // A row read from its table carries no nature list.
    EXPECT_EQ(b.GetCFOPFiltroF11(), "");
  }
}

// The nature condition: a code matches every nature of its CFOP, another CFOP never; 0 matches the
// natures listed on the plan row; without a plan row or list nothing is written for 0.
TEST_F(DadosScriptPadrao, CondicaoDeNaturezaPorCFOPOuListaDaLinha) {
  // Three natures the database lacks, registered as the nature screen registers them: two of one
  // CFOP and one of the other side.
  auto wLivre = [&](int n) {
    return Coluna("select BDCODNAT from OKA_BASE_TNATOP where BDCODNAT = " + std::to_string(n)).empty();
  };
  int wA = 0;
  for (int c : {5933, 5949, 5999, 5557, 5779}) {
    if (wLivre(c * 1000 + 11) && wLivre(c * 1000 + 12) && wLivre((c + 1000) * 1000 + 11)) {
      wA = c * 1000 + 11;
      break;
    }
  }
  ASSERT_NE(wA, 0);
  const int wB = wA + 1, wC = wA + 1000000;
  for (int n : {wA, wB, wC}) {
    auto* t = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
    t->Append();
    t->SetCODNAT(n);
    t->SetCLASSIFICACAO(TNaturezaOperacao::GetMascaraNatureza(n, false));
    t->Post();
  }
  LinhaPlano(FDono, 1, tltEntradas, 0);
  for (int n : {wB, wC}) {
    auto* l = TOKA_BASE_TPLANOACOESTROCACFOPSMGR::CreateMgr(&FDono, true);
    l->CommandText("select * from OKA_BASE_TPLANOACOESTROCACFOPS where 1 = 0");
    l->Append();
    l->SetCODPLATROCA(cPlano);
    l->SetCHAVE(1);
    l->SetCODNAT(n);
    l->Post();
  }
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> wLinha(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
  TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
  w << cPlano << " and BDCHAVE = 1";
  wLinha->CommandText(w.Texto());
  ASSERT_EQ(wLinha->RecordCount(), 1);
  TDadosScriptPadrao b(nullptr);
  const std::string wTres = std::to_string(wA) + ", " + std::to_string(wB) + ", " + std::to_string(wC);
  auto wNaturezas = [&](int prCfop) {
    return Coluna("select x.BDCODNAT from OKA_BASE_TNATOP x where x.BDCODNAT in (" + wTres + ")" +
                  b.GetSQLCFOPFiltroF11(prCfop, nullptr, "x", true) + " order by 1");
  };
  const std::vector<std::string> wMesmoCFOP{std::to_string(wA), std::to_string(wB)};
  EXPECT_EQ(b.GetSQLCFOPFiltroF11(0, nullptr, "x", true), "");
  EXPECT_EQ(wNaturezas(wA), wMesmoCFOP);
  b.SetDAOAcoesExistentes(wLinha.get());
  const struct {
    int Cfop;
    std::vector<std::string> Naturezas;
  } cCasos[] = {
      {wA, wMesmoCFOP},
      {wB, wMesmoCFOP},
      {wC, {std::to_string(wC)}},
      {0, {std::to_string(wB), std::to_string(wC)}},
  };
  for (const auto& c : cCasos) EXPECT_EQ(wNaturezas(c.Cfop), c.Naturezas) << c.Cfop;
  // Without the leading and, the condition stands alone after where.
  EXPECT_EQ(Coluna("select x.BDCODNAT from OKA_BASE_TNATOP x where x.BDCODNAT in (" + wTres + ") and " +
                   b.GetSQLCFOPFiltroF11(wC, nullptr, "x", false)),
            std::vector<std::string>{std::to_string(wC)});
}

// The payment condition and the collector's state.
TEST_F(DadosScriptPadrao, CondicaoDePagamentoEInconsistencias) {
  EXPECT_EQ(TDadosScriptPadrao::GetWhereCondPgto("lan", 3, true), " and (lan.bdCONDPGTO = 3) ");
  EXPECT_EQ(TDadosScriptPadrao::GetWhereCondPgto("lan", 3, false), "(lan.bdCONDPGTO = 3) ");
  EXPECT_THROW(TDadosScriptPadrao::GetWhereCondPgto("lan) or (1=1", 3, false), Exception);

  const std::function<void(TInconsistencias_KVT&)> cItens[] = {
      [](TInconsistencias_KVT& i) { i.Add_Erro("erro"); },
      [](TInconsistencias_KVT& i) { i.Add_Atencao("atenção"); },
      [](TInconsistencias_KVT& i) { i.Add_Informativo("informativo"); },
  };
  TDadosScriptPadrao b(nullptr);
  EXPECT_FALSE(b.GetExisteInconsistencia());
  TInconsistencias_KVT wColetor(nullptr);
  b.SetInconsistencias(&wColetor);
  EXPECT_FALSE(b.GetExisteInconsistencia());
  for (const auto& f : cItens) {
    wColetor.Clear();
    f(wColetor);
    EXPECT_TRUE(b.GetExisteInconsistencia());
  }
}


// ---- participant kind and the automatic cost-centre plan's items

// A plan row of plan prPlano loaded as a run loads its plan (every row, with the list flags),
// positioned on row prChave.
TOKA_BASE_TPLANOACOESTROCA* LinhaCarregada(TComponent& prDono, int prPlano, int prChave) {
  auto* wPlanos = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, false, false);
  wPlanos->SetDAOAcoesExistentes(TCenarioLivros::cEmpresa, 202403, 0, nullptr, tltEntradas, prPlano);
  TOKA_BASE_TPLANOACOESTROCAMGR* l = wPlanos->GetDAOAcoesExistentes();
  wPlanos->GetRecnoListaChavesExistentes(prChave, l, nullptr, prPlano);
  return l;
}

// The same row read from its table.
TOKA_BASE_TPLANOACOESTROCA* LinhaDaTabela(TComponent& prDono, int prPlano, int prChave) {
  auto* l = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, false, false);
  TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
  w << prPlano << " and BDCHAVE = " << prChave;
  l->CommandText(w.Texto());
  return l;
}

// The person kind is told by the digits of the CNPJ/CPF, however the registry writes them; the
// row's participant list decides only when the kind is neither.
TEST_F(DadosScriptPadrao, TipoDePessoaPelosDigitosDoDocumento) {
  const struct {
    int Codigo;
    const char* Doc;
  } cParticipantes[] = {{901, "12.345.678/0001-90"}, {902, "12345678000190"}, {903, "123.456.789-09"},
                        {904, "12345678909"},        {905, ""}};
  for (const auto& p : cParticipantes) teste::GravaParticipantePlano(FDono, p.Codigo, p.Doc);
  const struct {
    int Chave, Tipo;
    std::vector<int> Lista;
    std::vector<std::string> Esperados;  // empty: no condition at all
  } cCasos[] = {
      {1, 1, {}, {"901", "902"}},
      {2, 2, {}, {"903", "904"}},
      {3, 1, {903}, {"901", "902"}},  // the kind alone decides
      {4, 0, {903, 905}, {"903", "905"}},
      {5, 0, {}, {}},
  };
  for (const auto& c : cCasos) {
    teste::GravaLinhaPlano(FDono, 71, c.Chave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      if (c.Tipo > 0) teste::ColunaPlano(m, "BDTERPJPF", Variant(c.Tipo));
    });
    if (!c.Lista.empty()) {
      auto* l = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&FDono, "PARTICIPANTE", true, false);
      TEdit_Codigo_Search_KVT e(&FDono);
      e.SetMultiplaSelecao(true);
      e.SetSelecionados(c.Lista);
      l->save(71, c.Chave, e);
    }
  }
  for (const auto& c : cCasos) {
    for (bool wCarregada : {true, false}) {
      SCOPED_TRACE(std::to_string(c.Chave) + (wCarregada ? " carregada" : " da tabela"));
      TDadosScriptPadrao b(nullptr);
      b.SetDAOAcoesExistentes(wCarregada ? LinhaCarregada(FDono, 71, c.Chave) : LinhaDaTabela(FDono, 71, c.Chave));
      const std::string t = b.GetSQLTERFiltroF11();
      if (c.Esperados.empty()) {
        EXPECT_EQ(t, "");
        EXPECT_EQ(b.GetJoinsParticipante("lan"), "");
        continue;
      }
      EXPECT_EQ(Coluna("select ter.BDCODTER from TTERCEIRO ter where ter.BDCODTER between 901 and 905 and " + t +
                       " order by 1"),
                c.Esperados);
      // Over an entry, through the join the condition needs.
      EXPECT_EQ(b.GetJoinsParticipante("lan"), "LEFT OUTER JOIN TTERCEIRO ter ON(ter.bdCODTER = lan.bdCODTER) ");
    }
  }
}

// The automatic cost-centre plan reaches exactly the item lines the plan row selects: an entry's
// other items are never reached through it, the by-rate alternative stays inside the rate
// condition, another company's entry of the same key is never reached, and a second run gives the
// same lines.
TEST_F(DadosScriptPadrao, ItensDoPlanoDeCentroDeCustoAutomatico) {
  constexpr int N1 = TCenarioLivros::cNatureza;  // "1.102"
  constexpr int N2 = 1403777;
  teste::GravaNaturezaPlano(FDono, N2, "1.403");
  using teste::TEntradaPlano;
  using teste::TItemPlano;
  const std::vector<TEntradaPlano> cEntradas = {
      {7, 15, {TItemPlano{N1, "17.5"}, TItemPlano{N2, "12"}}},
      {7, 16, {TItemPlano{N1, "0", {"17.5", "7"}}, TItemPlano{N2, "0", {"17.5"}}}},
      {7, 17, {TItemPlano{N2, "17.5"}}},
      {9, 15, {TItemPlano{N1, "17.5"}, TItemPlano{N2, "12"}}},
  };
  for (const auto& e : cEntradas) teste::GravaEntradaPlano(FDono, e);
  const struct {
    int Plano;
    int Natureza;
    const char* Aliq;
    std::vector<std::string> Itens;
    std::string CodNat;  // the item builder's new nature, in place of the filter's
  } cCasos[] = {
      {72, N1, nullptr, {"7.15.1", "7.16.1"}, ""},
      {73, 0, "17.5", {"7.15.1", "7.16.1", "7.16.2", "7.17.1"}, ""},
      {74, N1, "17.5", {"7.15.1", "7.16.1"}, ""},
      {75, N2, "12", {"7.15.2"}, ""},
      {78, N1, nullptr, {"7.15.2", "7.16.2", "7.17.1"}, std::to_string(N2)},
  };
  for (const auto& c : cCasos)
    teste::GravaLinhaPlano(FDono, c.Plano, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      if (c.Natureza) m.SetCODNAT(c.Natureza);
      if (c.Aliq) m.SetALIQICMSFIL(Currency::Parse(c.Aliq));
    });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    for (const auto& c : cCasos) {
      SCOPED_TRACE(std::to_string(c.Plano) + " vez " + std::to_string(wVez));
      std::vector<std::string> wCondicoes;
      TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
        auto d = BaseDAO();
        Entrega(*d, l);
        wCondicoes.push_back(d->GetWherePlanoCCAutomatico("OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVENTVARALIQ", TTextoSQL(),
                                                          c.CodNat, "ITENS", l.Parametro, nullptr));
        l.Script->Add("update OKA_EMP_TMOVENT set BDCODEMP = BDCODEMP where 1 = 0");
      });
      TTela t;
      t.Plano.SetValor(c.Plano);
      TPlanoTrocaLancamentosMGR r(&t.Dono);
      t.Liga(r, tltEntradas);
      r.Execute(false, true);
      ASSERT_EQ(wCondicoes.size(), 1u);
      EXPECT_EQ(Coluna("select MOV.BDCODEMP || '.' || MOV.BDCHAVE || '.' || MOV.BDORDEM from OKA_EMP_TMOVENTITENS MOV "
                       "where " +
                       wCondicoes[0] + " order by 1"),
                c.Itens);
    }
  }
}

// Service items carry no ICMS rate: a row filtering a rate gives them no rate condition, never the
// by-rate alternative (the statement stays valid and reaches the service's lines).
TEST_F(DadosScriptPadrao, CentroDeCustoAutomaticoDeServicosSemAliquota) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());  // key 35
  for (int wPlano : {76, 77})
    teste::GravaLinhaPlano(FDono, wPlano, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(tltServRec);
      if (wPlano == 77) m.SetALIQICMSFIL(Currency::Parse("17.5"));
    });
  std::vector<std::string> wCondicoes;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    auto d = BaseDAO();
    Entrega(*d, l);
    // The row with the rate filter, read from its table, over the run's selection.
    d->SetDAOAcoesExistentes(LinhaDaTabela(FDono, 77, 1));
    wCondicoes.push_back(
        d->GetWherePlanoCCAutomatico("OKA_EMP_TMOVSERITENS", "", TTextoSQL(), "", "ITENS", l.Parametro, nullptr));
    l.Script->Add("update OKA_EMP_TMOVSER set BDCODEMP = BDCODEMP where 1 = 0");
  });
  TTela t;
  t.Plano.SetValor(76);
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, tltServicos);
  r.Execute(false, true);
  ASSERT_EQ(wCondicoes.size(), 1u);
  EXPECT_EQ(wCondicoes[0].find("varaliq"), std::string::npos);
  EXPECT_EQ(wCondicoes[0].find("bdaliqicms"), std::string::npos);
  EXPECT_EQ(Coluna("select MOV.BDCHAVE || '.' || MOV.BDORDEM from OKA_EMP_TMOVSERITENS MOV where " + wCondicoes[0] +
                   " order by 1"),
            (std::vector<std::string>{"35.1", "35.2"}));
}

}  // namespace DadosScriptPadraoTest
}  // namespace escrita
