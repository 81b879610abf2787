// The goods item writer driven as an importer drives it: each note's header by the header writer,
// then its product lines by the goods item writer onto the staged item manager, the concrete
// writer's adjustments, post and key; then the review confirms the headers with the server's keys.
// Companies of SP, SC, PE and MG; the same note twice in a run and again in a second run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAOMVA.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "import/framework/uImportacaoA170.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;

namespace ImportacaoItensMercadoriasTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

// The concrete writer of the tests: its declaration-row writers are the entry ones.
class TItemMercadoriaCaso : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TItemMercadoriaCaso, TImportacaoItemLancamentoEntSai)

public:
  using TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(EhSaida(), false); }
};

// Counts the destruction of the components it watches.
class TContaLiberacoes : public TComponent {
public:
  TContaLiberacoes() : TComponent(nullptr) {}
  void Vigia(TComponent* c) { c->FreeNotification(this); }
  std::map<const TComponent*, int> Liberados;

protected:
  void Notification(TComponent* c, TOperation o) override {
    TComponent::Notification(c, o);
    if (o == opRemove) ++Liberados[c];
  }
};

template <class TPlano>
int NovoPlanoEstadual(TComponent& prDono, const std::string& prDescricao, bool prPadrao) {
  auto* m = TPlano::CreateMgr(&prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(m->TabelaPlano()) << " where 1 = 0";
  m->CommandText(w.Texto());
  m->Append();
  const int wCodigo = m->GetChaveServidor(0, 1);
  m->SetCODPLACAT(wCodigo);
  m->SetDESCRICAO(prDescricao);
  m->SetPLANODEFAULT_Bool(prPadrao);
  m->SetREADONLY_Bool(false);
  m->Post();
  return wCodigo;
}

template <class TAcoes>
void NovaAcaoEstadual(TComponent& prDono, int prPlano, int prMovimento) {
  auto* m = TAcoes::CreateMgr(&prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(m->TabelaAcoes()) << " where 1 = 0";
  m->CommandText(w.Texto());
  m->Append();
  m->SetCODPLACAT(prPlano);
  m->SetCHAVE(m->GetChaveServidor(prPlano, 0, 1));
  m->FieldByName("BDMOVIMENTO").SetAsInteger(prMovimento);
  m->Post();
}

using TValores = std::function<void(TItemMercadoriaCaso&)>;

class ImportacaoItensMercadorias : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TVarAliqICMSMGR* V = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TItemMercadoriaCaso* FItem = nullptr;
  // The concrete writer's steps between the values and the post (the entry writer's order).
  std::function<void()> FAjustes;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // 1, 2 SP (2 sends the ICMS difference to other amounts), 3 SC, 4 PE, 5 MG.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDSUBSTRIB) VALUES (1, 'SP', 3550308, 26, 1)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (2, 'SP outras', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDREDBCICMSENT) VALUES (3, 'SC', 3550308, 24, 20)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (4, 'PE', 3550308, 16)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCONFIPI) VALUES (5, 'MG', 3550308, 11, 1)");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) VALUES (2, 202001, 1)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    for (const char* m : {"55", "57"})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
    // Natures: 5102 exempt, 5405 by the company, 6102 other; 5102, 1403 of tax substitution.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT, BDSUBSTRIBNAT) "
        "VALUES (5102000, '5102', 1, 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT) VALUES (5405000, '5405', 0)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT) VALUES (6102000, '6102', 2)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT, BDSUBSTRIBNAT) "
        "VALUES (1403000, '1403', 1, 'TRUE')");
  }

  // The objects of one import run, as the importer makes them.
  void NovaExecucao() {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    V = TVarAliqICMSMGR::CreateMgr(I, true, false, true, false, ttmEnt);
    I->AddAggregateDAO(V);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TItemMercadoriaCaso(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
  }

  int Cabecalho(int prEmp, int prNumero, const char* prModelo = "55", const char* prCNPJ = "12345678000190") {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay(prModelo);
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay(prCNPJ);
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    return wChave;
  }

  // One product line: nature, accounting value and the other values it gives.
  void Linha(int prEmp, int prChave, int prNat, const char* prContab, const TValores& prValores = {},
             bool prTrocaGlobal = false) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(prNat);
    FItem->SetVlrContabLay(M(prContab));
    if (prValores) prValores(*FItem);
    FItem->SetRegistro(prTrocaGlobal, false, false, prTrocaGlobal);
    if (FAjustes) FAjustes();
    FItem->SetValorNota(false);
    I->Post();
    FItem->InsertKey();
    FItem->SetVarAliquotaICMSAux();
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    // The confirmed rows: books that agree, no dependent row without its entry or line.
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // Rows of a query, columns joined by "|", amounts with two places.
  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasComoTexto(FBanco.Conexao(), prSQL);
  }

  bool Posiciona(int prEmp, int prChave, int prOrdem) {
    return I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(prEmp), Variant(prChave), Variant(prOrdem)});
  }
  std::string Col(const char* c) { return I->FN(c).AsCurrency().ToFixed(2); }
};

// ---- 15.108 -------------------------------------------------------------------------------------

TEST_F(ImportacaoItensMercadorias, GoodsValuesOfOneNatureAddUpOnTheLineInEveryRunAndCompany) {
  auto wNota = [&](int prEmp, int prNumero) {
    const int k = Cabecalho(prEmp, prNumero);
    Linha(prEmp, k, 5102000, "100", [](auto& w) {
      w.SetAliqICMSLay(M("18"));
      w.SetBaseICMSLay(M("100"));
      w.SetVlrICMSLay(M("18"));
      w.SetCSTICMSLay("0");
    });
    Linha(prEmp, k, 5102000, "50", [](auto& w) {
      w.SetAliqICMSLay(M("12"));
      w.SetBaseICMSLay(M("50"));
      w.SetVlrICMSLay(M("6"));
    });
    // No base with an ICMS value and a rate: the base is the accounting value.
    Linha(prEmp, k, 5405000, "60", [](auto& w) {
      w.SetAliqICMSLay(M("18"));
      w.SetBaseICMSLay(Currency());
      w.SetVlrICMSLay(M("10"));
    });
    return k;
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k = wNota(1, 100);
    EXPECT_EQ(FItem->GetCSTICMSLay(), "#");
    ASSERT_TRUE(Posiciona(1, k, 1));
    EXPECT_EQ(I->FN("BDCSTICMS").AsString(), "000");  // padded as read
    wNota(2, 100);
    Confirma();
  }
  const std::vector<std::string> wNota1 = {"1|5102000|150,00|18,00|150,00|24,00", "2|5405000|60,00|18,00|60,00|10,00"};
  std::vector<std::string> wEsperado;
  for (int e = 1; e <= 2; ++e)
    for (int r = 0; r < 2; ++r)
      for (const auto& l : wNota1) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select i.BDCODEMP, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDALIQICMS, i.BDBASEICMS, i.BDVLRICMS "
                   "from OKA_EMP_TMOVENTITENS i order by i.BDCODEMP, i.BDCHAVE, i.BDORDEM"),
            wEsperado);
}

TEST_F(ImportacaoItensMercadorias, UntaxedCBSOfTransportDocumentsOnly) {
  NovaExecucao();
  struct {
    const char* Modelo;
    const char* Base;
    const char* NaoTributado;
  } const cCasos[] = {{"57", "80", "20,00"}, {"57", "120", "0,00"}, {"55", "80", "-"}};
  int n = 200;
  for (const auto& c : cCasos) {
    const int k = Cabecalho(1, ++n, c.Modelo);
    Linha(1, k, 6102000, "100", [&](auto& w) { w.SetCBSBase(M(c.Base)); });
  }
  Confirma();
  EXPECT_EQ(Linhas("select m.BDMODELO, i.BDCBS_BASE, i.BDCBS_NAOTRIBU from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m "
                   "on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE order by m.BDNUMDOCINI"),
            (std::vector<std::string>{"57|80,00|20,00", "57|120,00|0,00", "55|80,00|-"}));
}

TEST(ImportacaoItensMercadoriasDesconto, ShareOfTheNoteDiscount) {
  EXPECT_EQ(TImportacaoItemLancamentoEntSai::GetDescontoNota(M("10"), M("200"), M("50")), M("47.50"));
  EXPECT_EQ(TImportacaoItemLancamentoEntSai::GetDescontoNota(M("10"), M("300"), M("100")), M("96.67"));
  // A note without value: nothing to share, the item keeps its value.
  EXPECT_EQ(TImportacaoItemLancamentoEntSai::GetDescontoNota(M("10"), Currency(), M("50")), M("50"));
  EXPECT_EQ(TImportacaoItemLancamentoEntSai::fFormataCST("060"), 60);
  EXPECT_EQ(TImportacaoItemLancamentoEntSai::fFormataCST("160"), 60);
  EXPECT_EQ(TImportacaoItemLancamentoEntSai::fFormataCST("x"), 0);
  TListaTrocas l(nullptr);
  l.SetEfetuouTroca(1, 7, true);
  l.SetEfetuouTroca(1, 8, true);
  EXPECT_FALSE(l.GetEfetuouTroca(1, 7));
  EXPECT_TRUE(l.GetEfetuouTroca(1, 8));
}

// ---- 15.109 -------------------------------------------------------------------------------------

TEST_F(ImportacaoItensMercadorias, TheAccountingValueOutsideTheBaseGoesToExemptOrOther) {
  NovaExecucao();
  FAjustes = [&] { FItem->SetAjusteIsentasOutras(); };
  struct {
    int Emp, Nat;
    const char* Base;
    const char* Isentas;
    const char* Outras;
  } const cCasos[] = {
      {1, 5102000, "60", "40,00", "0,00"},   // the nature sends it to exempt
      {2, 5405000, "60", "0,00", "40,00"},   // the nature leaves it to the company: other
      {1, 5405000, "60", "40,00", "0,00"},   // this company: exempt
      {1, 6102000, "60", "0,00", "40,00"},   // the nature: other
      {1, 5102000, "120", "0,00", "0,00"},   // more base than value: nothing negative
      {1, 5102000, "100", "0,00", "0,00"},   // the line adds up
  };
  int n = 300;
  for (const auto& c : cCasos) {
    const int k = Cabecalho(c.Emp, ++n);
    Linha(c.Emp, k, c.Nat, "100", [&](auto& w) { w.SetBaseICMSLay(M(c.Base)); });
    ASSERT_TRUE(Posiciona(c.Emp, k, 1));
    EXPECT_EQ(Col("BDISENTASICMS"), c.Isentas) << n;
    EXPECT_EQ(Col("BDOUTRASICMS"), c.Outras) << n;
  }
  Confirma();
  EXPECT_EQ(Linhas("select count(*), sum(BDISENTASICMS), sum(BDOUTRASICMS) from OKA_EMP_TMOVENTITENS"),
            (std::vector<std::string>{"6|80,00|80,00"}));
}

TEST_F(ImportacaoItensMercadorias, CompanyReductionAndSPRetainedTax) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    FAjustes = [&] {
      FItem->SetRedBCICMSCadEmp();
      FItem->SetAjusteRetSP();
    };
    // SC, reduction 20 of entries: a full base of 100.00 becomes 80.00, ICMS 14.40 at 18 %.
    const int k = Cabecalho(3, 400);
    Linha(3, k, 5102000, "100", [](auto& w) {
      w.SetAliqICMSLay(M("18"));
      w.SetBaseICMSLay(M("100"));
      w.SetVlrICMSLay(M("18"));
    });
    ASSERT_TRUE(Posiciona(3, k, 1));
    EXPECT_EQ(Col("BDBASEICMS") + "|" + Col("BDVLRICMS") + "|" + Col("BDREDBCICMS"), "80,00|14,40|20,00");
    // A line already reduced by 100 holds no base: it stays 0, no division by zero.
    const int k2 = Cabecalho(3, 401);
    Linha(3, k2, 5102000, "100", [](auto& w) {
      w.SetRedBCICMSLay(M("100"));
      w.SetBaseICMSLay(M("10"));
    });
    ASSERT_TRUE(Posiciona(3, k2, 1));
    EXPECT_EQ(Col("BDBASEICMS") + "|" + Col("BDREDBCICMS"), "0,00|20,00");
    // SP, a substitute company: ST of a sale is its own, of 1403 it was substituted.
    const int k3 = Cabecalho(1, 402);
    Linha(1, k3, 5102000, "100", [](auto& w) {
      w.SetVlrSTLay(M("5"));
      w.SetBaseICMSLay(M("100"));
    });
    Linha(1, k3, 1403000, "100", [](auto& w) { w.SetVlrSTLay(M("5")); });
    // Company 1 has no reduction of its own: its line keeps the base the note gives (the writer
    // keeps each company's reduction apart).
    ASSERT_TRUE(Posiciona(1, k3, 1));
    EXPECT_EQ(Col("BDBASEICMS") + "|" + Col("BDREDBCICMS"), "100,00|0,00");
    Confirma();
  }
  EXPECT_EQ(Linhas("select i.BDORDEM, cast(r.BDIMPSUBSTITUTO as numeric(18, 2)), cast(r.BDIMPSUBSTITUIDO as numeric(18, 2)) "
                   "from OKA_EMP_TMOVENTIMPRETSP r "
                   "join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = r.BDCODEMP and i.BDCHAVE = r.BDCHAVE and "
                   "i.BDORDEM = r.BDORDEM order by r.BDCHAVE, r.BDORDEM"),
            (std::vector<std::string>{"1|5,00|-", "2|-|5,00", "1|5,00|-", "2|-|5,00"}));
}

// ---- 15.110 -------------------------------------------------------------------------------------

TEST_F(ImportacaoItensMercadorias, SeveralRatesOfALineBecomeRateRows) {
  FAjustes = [&] { FItem->SetAjusteIsentasOutras(); };
  auto wProduto = [&](int k, const char* prContab, const char* prAliq, const char* prBase, const char* prICMS) {
    Linha(1, k, 5102000, prContab, [&](auto& w) {
      w.SetAliqICMSLay(M(prAliq));
      w.SetBaseICMSLay(M(prBase));
      w.SetVlrICMSLay(M(prICMS));
    });
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k1 = Cabecalho(1, 500);
    wProduto(k1, "100", "18", "100", "18");
    wProduto(k1, "50", "12", "50", "6");
    FItem->SetVarAliquotaICMS();
    const int k2 = Cabecalho(1, 501);
    wProduto(k2, "100", "18", "100", "18");
    wProduto(k2, "20", "18", "20", "3.60");
    FItem->SetVarAliquotaICMS();
    const int k3 = Cabecalho(1, 502);
    wProduto(k3, "100", "18", "100", "18");
    wProduto(k3, "50", "0", "0", "0");
    FItem->SetVarAliquotaICMS();
    Confirma();
  }
  const std::vector<std::string> wLinhas = {"500|0,00|24,00|0,00", "501|18,00|21,60|0,00", "502|0,00|18,00|50,00"};
  const std::vector<std::string> wTaxas = {"500|1|18,00|100,00|0,00|18,00|-", "500|2|12,00|50,00|0,00|6,00|-",
                                           "502|1|18,00|100,00|0,00|18,00|0,00", "502|2|0,00|50,00|100,00|-|50,00"};
  auto wDuas = [](const std::vector<std::string>& v) {
    std::vector<std::string> w = v;
    w.insert(w.end(), v.begin(), v.end());
    return w;
  };
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, i.BDALIQICMS, i.BDVLRICMS, coalesce(i.BDISENTASICMS, 0) from OKA_EMP_TMOVENTITENS i "
                   "join OKA_EMP_TMOVENT m on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE order by m.BDCHAVE"),
            wDuas(wLinhas));
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, v.BDORDEMICMS, cast(v.BDALIQICMS as numeric(18, 2)), "
                   "cast(v.BDBASEICMS as numeric(18, 2)), cast(v.BDREDBCICMS as numeric(18, 2)), "
                   "cast(v.BDVLRICMS as numeric(18, 2)), cast(v.BDISENTASICMS as numeric(18, 2)) from OKA_EMP_TMOVENTVARALIQ v join OKA_EMP_TMOVENT m on m.BDCODEMP = v.BDCODEMP "
                   "and m.BDCHAVE = v.BDCHAVE order by m.BDCHAVE, v.BDORDEMICMS"),
            wDuas(wTaxas));
}

TEST_F(ImportacaoItensMercadorias, APlanAppliedReductionAccumulatesTheReducedBase) {
  NovaExecucao();
  const int k = Cabecalho(1, 510);
  Linha(1, k, 5102000, "100", [](auto& w) {
    w.SetAliqICMSLay(M("18"));
    w.SetBaseICMSLay(M("100"));
    w.SetVlrICMSLay(M("14.40"));
    w.SetRedBCICMSLay(M("20"));
  }, true);
  TVarAliqICMSMGR* A = FItem->GetDAOVarAliqICMSAux();
  ASSERT_EQ(A->RecordCount(), 1);
  A->First();
  // Not the percentage (20.00): the base less its reduction.
  EXPECT_EQ(A->FN("BDBASEREDICMS").AsCurrency().ToFixed(2), "80,00");
  EXPECT_EQ(A->FN("BDBASEICMS").AsCurrency().ToFixed(2), "100,00");
}

// The accumulator holds the lines of the document at hand only: the second document's line starts
// afresh, its rate row numbered from one, and two lines of one rate of that document add up.
TEST_F(ImportacaoItensMercadorias, TheRateAccumulatorHoldsOnlyTheDocumentAtHand) {
  NovaExecucao();
  auto wLinha = [&](int prChave, const char* prBase) {
    Linha(1, prChave, 5102000, "100", [&](auto& w) {
      w.SetAliqICMSLay(M("18"));
      w.SetBaseICMSLay(M(prBase));
      w.SetVlrICMSLay(M("18"));
    }, true);
  };
  const int k1 = Cabecalho(1, 520);
  wLinha(k1, "100");
  const int k2 = Cabecalho(1, 521);
  wLinha(k2, "100");
  TVarAliqICMSMGR* A = FItem->GetDAOVarAliqICMSAux();
  ASSERT_EQ(A->RecordCount(), 1);
  A->First();
  EXPECT_EQ(A->FN("BDCHAVE").AsInteger(), k2);
  EXPECT_EQ(A->FN("BDORDEMICMS").AsInteger(), 1);
  EXPECT_EQ(A->FN("BDBASEICMS").AsCurrency().ToFixed(2), "100,00");
}

// Lines of an item object without a table of rates accumulate nothing and get no rate rows; once
// the object has that table (its aggregates changed), the next document's lines accumulate and
// become rate rows again, with the same writer.
TEST_F(ImportacaoItensMercadorias, RatesAccumulateOnlyWhileTheItemObjectKeepsRateRows) {
  FAjustes = [&] { FItem->SetAjusteIsentasOutras(); };
  auto wProduto = [&](int k, const char* prContab, const char* prAliq, const char* prICMS) {
    Linha(1, k, 5102000, prContab, [&](auto& w) {
      w.SetAliqICMSLay(M(prAliq));
      w.SetBaseICMSLay(M(prContab));
      w.SetVlrICMSLay(M(prICMS));
    });
  };
  NovaExecucao();
  TVarAliqICMSMGR* A = FItem->GetDAOVarAliqICMSAux();
  I->RemoveAggregateDAO(V);
  const int k1 = Cabecalho(1, 530);
  wProduto(k1, "100", "18", "18");
  wProduto(k1, "50", "12", "6");
  EXPECT_EQ(A->RecordCount(), 0);
  FItem->SetVarAliquotaICMS();
  I->AddAggregateDAO(V);
  const int k2 = Cabecalho(1, 531);
  wProduto(k2, "100", "18", "18");
  wProduto(k2, "50", "12", "6");
  EXPECT_EQ(A->RecordCount(), 2);
  FItem->SetVarAliquotaICMS();
  Confirma();
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, i.BDALIQICMS, i.BDVLRICMS from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m "
                   "on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE order by m.BDCHAVE"),
            (std::vector<std::string>{"530|18,00|24,00", "531|0,00|24,00"}));
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, v.BDORDEMICMS, cast(v.BDALIQICMS as numeric(18, 2)), "
                   "cast(v.BDBASEICMS as numeric(18, 2)), cast(v.BDVLRICMS as numeric(18, 2)) from OKA_EMP_TMOVENTVARALIQ v "
                   "join OKA_EMP_TMOVENT m on m.BDCODEMP = v.BDCODEMP and m.BDCHAVE = v.BDCHAVE order by m.BDCHAVE, "
                   "v.BDORDEMICMS"),
            (std::vector<std::string>{"531|1|18,00|100,00|18,00", "531|2|12,00|50,00|6,00"}));
}

// ---- 15.111 -------------------------------------------------------------------------------------

TEST_F(ImportacaoItensMercadorias, DapiRowsOfEachLineAreRebuiltWhenTheyDisagree) {
  auto wValores = [](auto& w) {
    w.SetBaseICMSLay(M("100"));
    w.SetIsentasICMSLay(M("30"));
    w.SetVlrIPILay(M("10"));
    w.SetBaseIPILay(M("150"));
    w.SetVlrSTLay(M("10"));
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    // MG: one line whose rows sum 25.00, another of the same entry whose rows sum 30.00.
    const int k = Cabecalho(5, 600);
    Linha(5, k, 5102000, "160", wValores);
    FItem->SetDadosDapi("040", M("25"), 0, false);
    Linha(5, k, 6102000, "160", wValores);
    FItem->SetDadosDapi("040", M("30"), 0, false);
    FItem->SetDadosDapiDiferencaValor();
    // SP: no DAPI rows at all.
    const int k2 = Cabecalho(1, 601);
    Linha(1, k2, 5102000, "160", wValores);
    FItem->SetDadosDapi("040", M("25"), 0, false);
    FItem->SetDadosDapiDiferencaValor();
    Confirma();
  }
  // Line 1: IPI and the rest as "090" (one row of the type and code), ST as "060"; line 2 kept.
  const std::vector<std::string> wRun = {"1|6|10,00", "1|8|20,00", "2|1|30,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select d.BDORDEM, d.BDCODTIPODAPI, sum(d.BDVALOR) from OKA_EMP_TMOVENTSTDAPI d "
                   "group by d.BDCHAVE, d.BDORDEM, d.BDCODTIPODAPI order by d.BDCHAVE, d.BDORDEM, d.BDCODTIPODAPI"),
            wEsperado);
}

// ---- plans --------------------------------------------------------------------------------------

TEST_F(ImportacaoItensMercadorias, EachWriterLoadsTheStatePlanOfItsCompanyAndTheAdjustmentPlanOnce) {
  TComponent d(nullptr);
  const int wSC = NovoPlanoEstadual<TOKA_BASE_TPLANOSEFSCMGR>(d, "SC", false);
  NovaAcaoEstadual<TOKA_BASE_TPLANOACOESSEFSCMGR>(d, wSC, 1);
  const int wSP = NovoPlanoEstadual<TOKA_BASE_TPLANOCATSPMGR>(d, "SP padrão", true);
  NovaAcaoEstadual<TOKA_BASE_TPLANOACOESCATSPMGR>(d, wSP, 1);
  const int wAj = NovoPlanoEstadual<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste padrão", true);
  NovaAcaoEstadual<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, 1);
  NovaAcaoEstadual<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, 2);
  SQL("update TEMPRESAS set BDCODPLASEFSC = " + std::to_string(wSC) + " where BDCODEMP = 3");
  struct {
    int Emp;
    const char* Classe;  // of the state plan, "" none
    int Acoes;
  } const cCasos[] = {{3, "TOKA_BASE_TPLANOACOESSEFSCMGR", 1}, {1, "TOKA_BASE_TPLANOACOESCATSPMGR", 1}, {4, "", 0}};
  for (const auto& c : cCasos) {
    NovaExecucao();
    const int k = Cabecalho(c.Emp, 700);
    Linha(c.Emp, k, 5102000, "10", {}, true);
    TOKA_BASE_TPLANOACOESCATPadrao* wCAT = FItem->GetDAOAcoesCAT();
    if (!*c.Classe) {
      EXPECT_EQ(wCAT, nullptr) << c.Emp;  // PE's C177 plans are for product lines
    } else {
      ASSERT_NE(wCAT, nullptr) << c.Emp;
      EXPECT_EQ(wCAT->ClassName(), c.Classe);
      ASSERT_NE(wCAT->DAOAcoesExistentes(), nullptr) << c.Emp;
      EXPECT_EQ(wCAT->DAOAcoesExistentes()->RecordCount(), c.Acoes);
    }
    // Every company: the adjustment plan, here the default one.
    ASSERT_NE(FItem->GetDAOAcoesAjuste(), nullptr);
    auto* wAcoes = FItem->GetDAOAcoesAjuste()->DAOAcoesExistentes();
    ASSERT_NE(wAcoes, nullptr);
    EXPECT_EQ(wAcoes->RecordCount(), 2);
    // Loaded once per writer: a later action is not read by this writer.
    NovaAcaoEstadual<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, 3);
    Linha(c.Emp, Cabecalho(c.Emp, 701), 5102000, "10", {}, true);
    EXPECT_EQ(FItem->GetDAOAcoesAjuste()->DAOAcoesExistentes(), wAcoes);
    EXPECT_EQ(wAcoes->RecordCount(), 2);
    SQL("delete from OKA_BASE_TPLANOACOESAJUSTE where BDCHAVE > 2");
    Confirma();
  }
}

TEST_F(ImportacaoItensMercadorias, AMatchingCFOPPlanRowChangesTheLinesNature) {
  auto* P = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(FDono.get(), true, false);
  P->CommandText("select * from OKA_BASE_TPLANOCFOP where 1 = 0");
  P->Append();
  const int wPlano = P->GetCodigoPlanoTroca();
  P->SetCODPLACFOP(wPlano);
  P->SetDESCPLACFOP("De-para");
  P->Post();
  auto* R = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), true, false);
  R->CommandText("select * from OKA_BASE_TPLANOCFOPCONF where 1 = 0");
  struct {
    int De, Para, Movimento, Ter, CST, Filtros;
  } const cLinhas[] = {
      {5102000, 6102000, 2, 0, 0, 2},  // the writer's movement (another than entries and exits)
      {5405000, 6102000, 0, 0, 0, 2},  // of incoming writers only
      {5102000, 1403000, 2, 0, 9, 3},  // a CST: not a condition for item lines, tried first
  };
  for (const auto& l : cLinhas) {
    R->Append();
    R->SetCODPLACFOP(wPlano);
    R->SetCHAVE(R->GetNovaChave(wPlano));
    R->SetCODNATDE(l.De);
    R->SetCODNATPARA(l.Para);
    R->SetMOVIMENTO(l.Movimento);
    R->SetCODTER(l.Ter);
    R->SetCODCSTICMS(l.CST);
    R->SetQTDFILTRO(l.Filtros);
    R->Post();
  }
  SQL("update TEMPRESAS set BDCODPLACFOP = " + std::to_string(wPlano) + " where BDCODEMP in (1, 2)");
  // The concrete writer converts the nature of a line written with plans.
  FAjustes = [&] {
    if (!FItem->GetTrocaGlobal() || !FItem->GetDAOAcoesTrocaCFOP()) return;
    FItem->AplicaAcoesCFOP();
    FItem->GetDAOAcoesTrocaCFOP()->AplicaAcoesItemLanc(I, *FItem->GetParametroTrocaCFOP());
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k = Cabecalho(1, 800);
    Linha(1, k, 5102000, "10", {}, true);
    Linha(1, k, 5102000, "5", {}, true);  // found by its original nature
    Linha(1, k, 5405000, "7", {}, true);
    Linha(1, k, 6102000, "1", {}, false);
    Linha(3, Cabecalho(3, 800), 5102000, "10", {}, true);  // a company without the plan
    Confirma();
  }
  std::vector<std::string> wRun = {"1|1|1403000|15,00", "1|2|5405000|7,00", "1|3|6102000|1,00", "3|1|5102000|10,00"};
  std::vector<std::string> wEsperado;
  for (int r = 0; r < 2; ++r)
    for (const auto& l : wRun) wEsperado.push_back(l);
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVENTITENS "
                   "order by BDCHAVE, BDORDEM"),
            wEsperado);
  // The incoming writers' rows by their class names; the exit writers' none here.
  auto* C = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), false, false);
  C->SetDAOAcoesExistentes(wPlano, 1, "TImportacaoItemLancamentoEntrada");
  EXPECT_EQ(C->DAOAcoesExistentes()->RecordCount(), 1);
  C->SetDAOAcoesExistentes(wPlano, 1, "TImportacaoMovProSai");
  EXPECT_EQ(C->DAOAcoesExistentes()->RecordCount(), 0);
  C->SetDAOAcoesExistentes(wPlano, 1, "TOutraClasse");
  ASSERT_EQ(C->DAOAcoesExistentes()->RecordCount(), 2);
  C->DAOAcoesExistentes()->First();
  EXPECT_EQ(C->DAOAcoesExistentes()->FN("BDQTDFILTRO").AsInteger(), 3);  // most filters first
}

// ---- handed managers ----------------------------------------------------------------------------

TEST_F(ImportacaoItensMercadorias, FreeingTheWriterFreesEachTransferredManagerOnce) {
  NovaExecucao();
  TContaLiberacoes wConta;
  auto* wDonoAntigo = new TComponent(nullptr);
  auto* wC500 = TOKA_EMP_TC500ENTDBMGR::CreateMgr(wDonoAntigo, false);
  auto* wD100 = TOKA_EMP_TD100ENTMGR::CreateMgr(nullptr, false);
  auto* wD500a = TOKA_EMP_TD500ENTDBMGR::CreateMgr(nullptr, false);
  auto* wD500b = TOKA_EMP_TD500ENTDBMGR::CreateMgr(nullptr, false);
  auto* wC100 = TOKA_EMP_TC100ENTMGR::CreateMgr(wDonoAntigo, false);
  auto* wNaoDado = TOKA_EMP_TD500ENTDBMGR::CreateMgr(wDonoAntigo, false);
  for (TComponent* c : std::initializer_list<TComponent*>{wC500, wD100, wD500a, wD500b, wC100, wNaoDado}) wConta.Vigia(c);
  FItem->SetDAO_C500(std::unique_ptr<TOKA_EMP_TC500MGR>(wC500));
  FItem->SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR>(wD100));
  FItem->SetDAO_D500(std::unique_ptr<TOKA_EMP_TD500MGR>(wD500a));
  FItem->SetDAO_D500(std::unique_ptr<TOKA_EMP_TD500MGR>(wD500b));  // the first one goes now
  FItem->SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR>(wC100));
  EXPECT_EQ(wConta.Liberados[wD500a], 1);
  delete FItem;
  FItem = nullptr;
  delete wDonoAntigo;  // frees what it still owns: only the manager never handed
  for (TComponent* c : std::initializer_list<TComponent*>{wC500, wD100, wD500a, wD500b, wC100, wNaoDado})
    EXPECT_EQ(wConta.Liberados[c], 1);
}

}  // namespace ImportacaoItensMercadoriasTest_

// ---- small per-entry writers --------------------------------------------------------------------

namespace ImportacaoItensMercadoriasTest_ {

// The standard entry layout's importer, as the Funrural writer recognises it.
class TImportadorLayoutEntradas : public TComponent {
public:
  TImportadorLayoutEntradas() : TComponent(nullptr) {}
  std::string_view ClassName() const override { return "TImportacaoLancamentoEntradaMGR"; }
};

TEST_F(ImportacaoItensMercadorias, FunruralRowsForRuralProducersAmountsAddedRatesKept) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDPRURALTER) VALUES (46, 'Produtor', "
      "'98.765.432/0001-10', 3550308, 'TRUE')");
  TImportadorLayoutEntradas wLayout;
  TComponent wNFe(nullptr);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    auto* F = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(H, true, true);
    F->CommandText("select * from OKA_EMP_TMOVENTFUNRURAL where 1 = 0");
    H->AddAggregateDAO(F);
    auto wGrava = [&](TComponent* prImportador, int prEmp, int prChave, const char* prValor, const char* prFPAS) {
      TImportacaoMovEntFunRural w(prImportador);
      w.SetDAOFunRuralC500(F);
      w.SetDAOLancPadrao(H);
      w.InicializaVariaveis();
      w.SetCodEmpLay(prEmp);
      w.SetChaveLay(prChave);
      if (*prValor) {
        w.SetVlrFunRuralLay(M(prValor));
        w.SetAliqFunRuralLay(M("1.5"));
        w.SetVlrBaseLay(M("1000"));
      }
      w.SetVlrFPASLay(M(prFPAS));
      w.SetRegistro();
    };
    const int k1 = Cabecalho(1, 900);  // participant 45, not a rural producer
    wGrava(&wLayout, 1, k1, "15", "2");
    wGrava(&wNFe, 1, Cabecalho(1, 901), "15", "2");  // another importer: written
    const int k3 = Cabecalho(1, 902, "55", "98765432000110");  // a registered rural producer
    ASSERT_EQ(H->FN("BDCODTER").AsInteger(), 46);
    wGrava(&wLayout, 1, k3, "15", "2");
    wGrava(&wLayout, 1, k3, "10", "1");  // a second record of the entry adds its amounts
    wGrava(&wNFe, 1, Cabecalho(1, 903), "", "3");  // an FPAS value alone writes nothing
    Confirma();
  }
  const std::vector<std::string> wRun = {"901|15,00|1,50|2,00|1000,00", "902|25,00|1,50|3,00|1000,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, cast(f.BDVLRFUNRURAL as numeric(18, 2)), "
                   "cast(f.BDALIQFUNRURAL as numeric(18, 2)), cast(f.BDVLRFPAS as numeric(18, 2)), "
                   "cast(f.BDVLRBC as numeric(18, 2)) from OKA_EMP_TMOVENTFUNRURAL f join OKA_EMP_TMOVENT m "
                   "on m.BDCODEMP = f.BDCODEMP and m.BDCHAVE = f.BDCHAVE order by m.BDCHAVE"),
            wEsperado);
}

TEST_F(ImportacaoItensMercadorias, TheNFeImporterMarksTheParticipantAsRuralProducer) {
  auto* T = CriaMgrTabela<TTERCEIROMGR>(FDono.get(), LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
  T->CommandText("select * from TTERCEIRO");
  auto* R = TTERCEIRO_REFMGR::CreateMgr(T, true, true);
  R->CommandText("select * from TTERCEIRO_REF");
  T->AddAggregateDAO(R);
  R->SetMasterFields("BDCODTER");
  R->Append();
  R->FN("BDCODTER").SetAsInteger(45);
  R->FN("BDREFEMP").SetAsInteger(202403);
  R->Post();
  NovaExecucao();
  FCab->SetDAOTerceiro(T);
  auto* F = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(H, true, true);
  F->CommandText("select * from OKA_EMP_TMOVENTFUNRURAL where 1 = 0");
  const int k = Cabecalho(1, 910);
  TComponent wNFe(nullptr);
  TImportacaoMovEntFunRural w(&wNFe);
  w.SetDAOFunRuralC500(F);
  w.SetDAOLancPadrao(H);
  w.InicializaVariaveis();
  w.SetCodEmpLay(1);
  w.SetChaveLay(k);
  w.SetAliqFPASLay(M("2.7"));
  w.SetRegistro();
  ASSERT_TRUE(T->SearchKey("BDCODTER", {Variant(45)}));
  ASSERT_TRUE(R->SearchKey("BDCODTER", {Variant(45)}));
  EXPECT_EQ(R->FN("BDPRURALTER").AsString(), "TRUE");
  EXPECT_EQ(R->FN("BDCODTRIBRUR").AsInteger(), 1);
  EXPECT_EQ(F->RecordCount(), 1);
}

TEST_F(ImportacaoItensMercadorias, MVARowsPerRegimeAndEntryDapiOfCST060) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    auto* D = TOKA_EMP_TMOVENTMVAMGR::CreateMgr(I, true, false, true);
    D->CommandText("select * from OKA_EMP_TMOVENTMVA where 1 = 0");
    I->AddAggregateDAO(D);
    const int k = Cabecalho(5, 950);
    Linha(5, k, 5102000, "100");
    TImportacaoMVA m;
    m.DaoMVA = D;
    m.codempLay = 5;
    m.chaveLay = k;
    m.ordemLay = 1;
    for (bool wEspecial : {true, false, true}) {
      m.InicializaVariaveis();
      m.regesp = wEspecial;
      m.ordemmvaLay = wEspecial ? 1 : 2;
      m.bcretencaoLay = wEspecial ? M("50") : M("70");
      m.SetRegistro();
    }
    m.InicializaVariaveis();
    m.bcretencaoLay = M("60");  // the special regime's row again: its value replaced
    m.SetRegistro();
    // The entry DAPI writer: CST 060 is type 2, DAPI code 6, unless the importer fixed the type.
    TImportacaoIsentasOutrasDapiPadrao* wDapi = FItem->GetImportacaoIsentasOutrasDapi();
    ASSERT_NE(wDapi, nullptr);
    for (int wIseOut : {-1, 0}) {
      wDapi->InicializaVariaveis();
      wDapi->SetCodEmpLay(5);
      wDapi->SetChaveLay(k);
      wDapi->SetOrdemLay(1);
      wDapi->SetVALORLay(M("10"));
      wDapi->SetCSTLay("060");
      wDapi->SetISEOUTLay(wIseOut);
      wDapi->SetRegistro();
    }
    Confirma();
  }
  const std::vector<std::string> wMVA = {"1|TRUE|60,00", "2|FALSE|70,00"};
  const std::vector<std::string> wDapi = {"1|6|10,00", "2|6|10,00"};
  std::vector<std::string> wEsperadoMVA, wEsperadoDapi;
  for (int r = 0; r < 2; ++r) {
    wEsperadoMVA.insert(wEsperadoMVA.end(), wMVA.begin(), wMVA.end());
    wEsperadoDapi.insert(wEsperadoDapi.end(), wDapi.begin(), wDapi.end());
  }
  EXPECT_EQ(Linhas("select BDORDEMMVA, BDREGESP, cast(BDBCRETENCAO as numeric(18, 2)) from OKA_EMP_TMOVENTMVA "
                   "order by BDCHAVE, BDORDEMMVA"),
            wEsperadoMVA);
  EXPECT_EQ(Linhas("select BDTIPOISEOUT, BDCODTIPODAPI, sum(BDVALOR) from OKA_EMP_TMOVENTSTDAPI "
                   "group by BDCHAVE, BDTIPOISEOUT, BDCODTIPODAPI order by BDCHAVE, BDTIPOISEOUT"),
            wEsperadoDapi);
}

}  // namespace ImportacaoItensMercadoriasTest_

// ---- A170 rows of service lines -----------------------------------------------------------------

namespace ImportacaoItensMercadoriasTest_ {

TEST(ImportacaoA170Linhas, AProductWithoutItemNumberIsEditedOtherwiseTheNextFreeNumber) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* A = TOKA_EMP_TA170MGR::CreateMgr(&wDono, true, true);
  TImportacaoA170 w(&wDono);
  w.SetDaoA170(A);
  struct {
    int Ordem, Produto, Item;  // Item -1: not given
    const char* Valor;
  } const cRegistros[] = {
      {1, 10, -1, "100"},  // appended, item 1
      {1, 10, -1, "80"},   // the same product again: its row, value replaced
      {1, 11, -1, "30"},   // item 2
      {1, 10, 5, "7"},     // a number given: appended under it
      {2, 10, -1, "9"},    // another line: its own numbering
  };
  for (const auto& c : cRegistros) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(70);
    w.SetOrdemLay(c.Ordem);
    w.SetCodProdLay(c.Produto);
    w.SetCodProdVincLay(c.Produto);
    w.SetNUM_ITEMLay(c.Item);
    w.SetVl_ItemLay(M(c.Valor));
    w.SetRegistro();
  }
  std::vector<std::string> wLinhas;
  for (A->First(); !A->Eof(); A->Next())
    wLinhas.push_back(A->FN("BDORDEM").AsString() + "|" + A->FN("BDNUM_ITEM").AsString() + "|" +
                      A->FN("BDCODPROD").AsString() + "|" + Currency(A->FN("BDVL_ITEM").AsFloat()).ToFixed(2));
  std::sort(wLinhas.begin(), wLinhas.end());
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"1|1|10|80,00", "1|2|11|30,00", "1|5|10|7,00", "2|1|10|9,00"}));
}

}  // namespace ImportacaoItensMercadoriasTest_

// ---- observations, foreign suppliers, values of one document ------------------------------------

namespace ImportacaoItensMercadoriasTest_ {

TEST_F(ImportacaoItensMercadorias, TheLineTakesTheObservationByTextOrCode) {
  auto* O = TObservacaoMGR::CreateMgr(FDono.get(), true, false, false);
  O->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
  struct {
    Variant Emp;
    int Codigo;
    const char* Texto;
  } const cObs[] = {{Variant(1), 7, "VENDA A PRAZO"}, {Variant(), 8, "Remessa"}, {Variant(2), 9, "VENDA A PRAZO"}};
  for (const auto& c : cObs) {
    O->Append();
    O->FN("BDCODOBS").SetAsInteger(c.Codigo);
    O->FN("BDCODEMP").SetAsVariant(c.Emp);
    O->FN("BDNOMEOBS").SetAsString(c.Texto);
    O->Post();
  }
  struct {
    int Emp;
    const char* Texto;  // "" not given
    int Codigo;         // 0 not given
    int Esperado;
  } const cCasos[] = {{1, "Venda a prazo", 0, 7}, {2, "VENDA A PRAZO", 0, 9}, {1, "Remessa", 0, 8},
                      {1, "", 7, 7},              {1, "Outra", 0, 0},         {1, "", 99, 0}};
  NovaExecucao();
  auto* wObs = TObservacaoMGR::CreateMgr(FSessao, false, false, false);
  FItem->SetDAOObservacao(wObs);
  int n = 1000;
  for (const auto& c : cCasos) {
    const int k = Cabecalho(c.Emp, ++n);
    Linha(c.Emp, k, 5102000, "10", [&](auto& w) {
      if (*c.Texto) w.SetNomeObsLay(c.Texto);
      w.SetCodObsLay(c.Codigo);
    });
    EXPECT_EQ(FItem->GetCodObs(), c.Esperado) << n;
  }
  Confirma();
  EXPECT_EQ(Linhas("select i.BDCODOBS, i.BDOBSERVACAO from OKA_EMP_TMOVENTITENS i order by i.BDCHAVE"),
            (std::vector<std::string>{"7|Venda a prazo", "9|VENDA A PRAZO", "8|Remessa", "7|VENDA A PRAZO", "-|Outra",
                                      "-|-"}));
}

TEST_F(ImportacaoItensMercadorias, ImportTaxesOfAForeignSupplierGoIntoTheValueByTheCompanysSwitches) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDCODPAIS) VALUES (47, 'Exterior', "
      "'11.222.333/0001-44', 3550308, 249)");
  SQL("update TEMPRESAS set BDSOMAIIVLRCONT = 'TRUE', BDSOMAPISCOFVLRCONT = 'TRUE' where BDCODEMP = 1");
  auto* T = CriaMgrTabela<TTERCEIROMGR>(FDono.get(), LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
  T->CommandText("select * from TTERCEIRO");
  struct {
    int Emp;
    const char* CNPJ;
    const char* Valor;  // the line's, which the note value takes
  } const cCasos[] = {
      {1, "11222333000144", "119,00"},  // 100 + import tax 12 + PIS 3 + COFINS 4; the ICMS switch is off
      {2, "11222333000144", "100,00"},  // no switches
      {1, "12345678000190", "100,00"},  // a supplier in Brazil
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    FCab->SetDAOTerceiro(T);
    int n = 1100;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++n, "55", c.CNPJ);
      Linha(c.Emp, k, 5102000, "100", [](auto& w) {
        w.SetVlrImpostoImp(M("12"));
        w.SetVlrICMSLay(M("18"));
        w.SetVlrPISLay(M("3"));
        w.SetVlrCofinsLay(M("4"));
      });
      EXPECT_EQ(FItem->GetVlrContabLay().ToFixed(2), c.Valor) << n;
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (int r = 0; r < 2; ++r)
    for (const auto& c : cCasos) wEsperado.push_back(std::string(c.Valor) + "|" + c.Valor);
  EXPECT_EQ(Linhas("select i.BDVLRCONTAB, m.BDVALORNOTA from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m "
                   "on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE order by m.BDCHAVE"),
            wEsperado);
}

TEST_F(ImportacaoItensMercadorias, ValuesGivenOncePerDocumentDoNotReachTheNextDocument) {
  NovaExecucao();
  const int k1 = Cabecalho(1, 1200);
  Linha(1, k1, 5102000, "10", [](auto& w) {
    w.SetIBSAliq_UF(M("10"));
    w.SetVlrFCPRetLay(M("3"));
    w.SetVLRICMSCONCLay(M("2"));
  });
  Linha(1, k1, 5405000, "10");  // the same document: the rates it gave stay
  EXPECT_EQ(FItem->GetVlrFCPRetLay(), M("3"));
  const int k2 = Cabecalho(1, 1201);
  Linha(1, k2, 5102000, "10");
  EXPECT_EQ(FItem->GetVlrFCPRetLay(), Currency());
  Confirma();
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, i.BDORDEM, coalesce(i.BDIBS_ALIQ_UF, 0), coalesce(i.BDVLRICMSCONC, 0) "
                   "from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m on m.BDCODEMP = i.BDCODEMP and "
                   "m.BDCHAVE = i.BDCHAVE order by m.BDCHAVE, i.BDORDEM"),
            (std::vector<std::string>{"1200|1|10,00|2,00", "1200|2|10,00|2,00", "1201|1|0,00|0,00"}));
}

}  // namespace ImportacaoItensMercadoriasTest_

// ---- product lines ------------------------------------------------------------------------------

namespace ImportacaoItensMercadoriasTest_ {

TEST_F(ImportacaoItensMercadorias, ProductLinesTakeTheOrderOfTheirNaturesItemLineAndTheNextProductOrder) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(P);
    TImportacaoMovProEnt wProd(FSessao);
    wProd.SetDAOMovProd(P);
    wProd.SetImportacaoItemPadrao(FItem);
    const int k = Cabecalho(1, 1300);
    struct {
      int Nat;
      const char* Valor;
    } const cLinhas[] = {{5102000, "100"}, {5405000, "30"}, {5102000, "50"}};
    for (const auto& l : cLinhas) {
      wProd.InicializaVariaveis();
      wProd.SetOrigemProduto(topEntrada);
      wProd.SetCodEmpLay(1);
      wProd.SetChaveLay(k);
      wProd.SetCodNatLay(l.Nat);
      wProd.SetVlrItemLay(M(l.Valor));
      wProd.SetQtdItemLay(2);
      // The writer hands the line's amounts to the item line of its nature itself.
      wProd.SetRegistro(false, true, false);
    }
    // Without an origin nothing is written.
    wProd.InicializaVariaveis();
    wProd.SetCodEmpLay(1);
    wProd.SetChaveLay(k);
    wProd.SetCodNatLay(5102000);
    wProd.SetRegistro(false, true, false);
    ASSERT_FALSE(FRoteiro.Dialogos().empty());
    EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Faltou setar a origem do produto(entrada/saída)");
    Confirma();
  }
  const std::vector<std::string> wRun = {"1|1|5102000|100,00", "1|2|5102000|50,00", "2|1|5405000|30,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select p.BDORDEM, p.BDORDEMPRO, i.BDCODNAT, cast(p.BDVLRITEM as numeric(18, 2)) "
                   "from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = p.BDCODEMP and "
                   "i.BDCHAVE = p.BDCHAVE and i.BDORDEM = p.BDORDEM order by p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO"),
            wEsperado);
  EXPECT_EQ(Linhas("select BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVENTITENS order by BDCHAVE, BDORDEM"),
            (std::vector<std::string>{"1|150,00", "2|30,00", "1|150,00", "2|30,00"}));
}

TEST_F(ImportacaoItensMercadorias, AnExchangedLineTakesItsNatureAndOriginalValues) {
  // A company with an IPI configuration and a nature with ST keep the line's IPI and ST.
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFIPI = 1 WHERE BDCODEMP = 1");
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TNATOP SET BDSUBSTRIBNAT = 'TRUE' WHERE BDCODNAT = 6102000");
  NovaExecucao();
  auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
  I->AddAggregateDAO(P);
  auto* T = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FSessao, false, true);
  T->Append();
  T->FN("BDCODNAT").SetAsInteger(5102000);
  T->FN("BDCODNATNOVA").SetAsInteger(6102000);
  T->FN("BDVLRIPI").SetAsCurrency(M("2"));
  T->FN("BDVLRST").SetAsCurrency(M("1"));
  T->Post();
  TImportacaoMovProEnt wProd(FSessao);
  wProd.SetDAOMovProd(P);
  wProd.SetImportacaoItemPadrao(FItem);
  wProd.SetDaoLancProdCFOPTrocada(T);
  const int k = Cabecalho(1, 1310);
  wProd.InicializaVariaveis();
  wProd.SetProcessoTrocaCFOP(true);  // after the reset, which leaves the exchange mode
  wProd.SetCodEmpLay(1);
  wProd.SetChaveLay(k);
  wProd.SetCodNatLay(5102000);
  wProd.SetRegistro(false, true, false);  // no origin needed: the exchanged line is re-saved
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
  Confirma();
  // The line is stored under the item line of the exchanged nature.
  EXPECT_EQ(Linhas("select p.BDORDEM, cast(p.BDVLRIPI as numeric(18, 2)), cast(p.BDVLRST as numeric(18, 2)), "
                   "i.BDCODNAT from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = p.BDCODEMP and "
                   "i.BDCHAVE = p.BDCHAVE and i.BDORDEM = p.BDORDEM"),
            (std::vector<std::string>{"1|2,00|1,00|6102000"}));
}

}  // namespace ImportacaoItensMercadoriasTest_

// ---- Simples Nacional ---------------------------------------------------------------------------

namespace ImportacaoItensMercadoriasTest_ {

TEST_F(ImportacaoItensMercadorias, ASimplesNacionalCompanysLineGetsItsBaseRowExceptOnCancelledNotes) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
      "VALUES (6, 'Simples', 3550308, 26, 1, 'TRUE', 2)");
  SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
      "BDPREPONDERANTE) VALUES (2, 5102000, 1, 3, 1, 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
      "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (2, 5102000, 1, 3, 1, 4, 2)");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    auto* wLista = new TObjListaDAOConsulta(FSessao);
    // The item manager's Simples Nacional rows, with the company's configuration of the year.
    TOKA_EMP_TMOVPADRAOSNMGR* S = I->GetSimplesNacional();
    ASSERT_NE(S, nullptr);
    S->SetObjListaDaoConsulta(wLista);
    S->AtualizaDaoSimplesNacionalExistentes(Variant(6), TTextoSQL(), 2024);
    FAjustes = [&] { FItem->SetSimplesNacional(); };
    const int k = Cabecalho(6, 1400);
    Linha(6, k, 5102000, "100");
    Linha(6, k, 5102000, "20");  // the line's row follows its accounting value
    FCab->InicializaVariaveis();
    const int kc = Cabecalho(6, 1401);
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(6), Variant(kc)}));
    H->Edit();
    H->FN("BDCODSITNF").SetAsInteger(2);
    H->Post();
    Linha(6, kc, 5102000, "50");
    Confirma();
  }
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, s.BDORDEM, s.BDCODCONFSN, cast(s.BDVLRBASE as numeric(18, 2)) "
                   "from OKA_EMP_TMOVENTSN s join OKA_EMP_TMOVENT m on m.BDCODEMP = s.BDCODEMP and "
                   "m.BDCHAVE = s.BDCHAVE order by m.BDCHAVE"),
            (std::vector<std::string>{"1400|1|3|120,00", "1400|1|3|120,00"}));
}

}  // namespace ImportacaoItensMercadoriasTest_

// ---- filter values of the plans -----------------------------------------------------------------

namespace ImportacaoItensMercadoriasTest_ {

TEST_F(ImportacaoItensMercadorias, TheFilterValuesOfTheWrittenLineForThePlans) {
  // The state-plan filter serves a loaded plan: a default adjustment plan, with no action.
  TComponent d(nullptr);
  NovoPlanoEstadual<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste padrão", true);
  NovaExecucao();
  Cabecalho(1, 1500);
  const int k = Cabecalho(1, 1501);
  Linha(1, k, 5405000, "30");
  Linha(
      1, k, 5102000, "100",
      [](auto& w) {
        w.SetAliqICMSLay(M("18"));
        w.SetCSTICMSLay("60");
      },
      true);
  ASSERT_TRUE(Posiciona(1, k, 2));
  TParametroFiltroTroca p;
  FItem->PreencheParametroFiltroTroca(p);
  EXPECT_EQ(p.GetiCHAVE(), k);  // the line's, not the header the manager was on
  EXPECT_EQ(p.GetiORDEM(), 2);
  EXPECT_EQ(p.GetiMODELO(), 55);
  EXPECT_EQ(p.GetcALIQICMSFIL(), M("18"));
  EXPECT_EQ(p.GetsESPECIE(), "NFE");
  EXPECT_EQ(p.GetiCODTER(), 45);
  EXPECT_EQ(p.GetiCODNAT(), 5102000);
  EXPECT_EQ(p.GetsCLASSNAT(), "5102");
  EXPECT_EQ(p.GetcVlrIgualA(), M("100"));
  EXPECT_EQ(p.GetcVlrMenorQue(), M("100"));
  EXPECT_EQ(p.GetiCONSUFINALFIL(), -1);
  FItem->AplicaAcoesCFOP();
  ASSERT_NE(FItem->GetParametroTrocaCFOP(), nullptr);
  EXPECT_EQ(FItem->GetParametroTrocaCFOP()->iCODNAT, 5102000);
  EXPECT_EQ(FItem->GetParametroTrocaCFOP()->sCLASSNAT, "5102");
  EXPECT_EQ(FItem->GetParametroTrocaCFOP()->iCODTER, 45);
  FItem->SetCSTICMSLay("60");
  FItem->AplicaAcoesCAT();
  ASSERT_NE(FItem->GetParametroTrocaCATSP(), nullptr);
  EXPECT_EQ(FItem->GetParametroTrocaCATSP()->iCODCSTICMSFIL, 9);
  EXPECT_EQ(FItem->GetParametroTrocaCATSP()->iMODELO, 55);
  EXPECT_EQ(FItem->GetParametroTrocaCATSP()->iCODUFEMP, 26);
  EXPECT_EQ(FItem->GetParametroTrocaCATSP()->cALIQICMS, M("18"));
  Confirma();
}

// The state-plan filter is read for the lines of a run whose writer loaded a state or adjustment
// plan, as each run finds the plans: a run without any plan, one after a state plan was stored for
// company 1 (its company 2 line, before company 1's, finds none loaded; company 1's line carries the
// filter), one after the plan was taken off the company. The lines written are the same in every run.
TEST_F(ImportacaoItensMercadorias, TheStatePlanFilterFollowsThePlansEachRunFinds) {
  TComponent d(nullptr);
  struct TCaso {
    int Emp;
    bool Filtro;
  };
  const std::vector<std::vector<TCaso>> cRuns = {
      {{2, false}, {1, false}}, {{2, false}, {1, true}}, {{2, false}, {1, false}}};
  for (size_t r = 0; r < cRuns.size(); ++r) {
    if (r == 1) {
      const int wSP = NovoPlanoEstadual<TOKA_BASE_TPLANOCATSPMGR>(d, "SP", false);
      NovaAcaoEstadual<TOKA_BASE_TPLANOACOESCATSPMGR>(d, wSP, 1);
      SQL("update TEMPRESAS set BDCODPLACATSP = " + std::to_string(wSP) + " where BDCODEMP = 1");
    }
    if (r == 2) SQL("update TEMPRESAS set BDCODPLACATSP = null");
    NovaExecucao();
    int wNota = 1900 + 10 * static_cast<int>(r);
    for (const TCaso& c : cRuns[r]) {
      SCOPED_TRACE("execução " + std::to_string(r + 1) + ", empresa " + std::to_string(c.Emp));
      Linha(c.Emp, Cabecalho(c.Emp, ++wNota), 5102000, "100", [](auto& w) {
        w.SetAliqICMSLay(M("18"));
        w.SetBaseICMSLay(M("100"));
        w.SetVlrICMSLay(M("18"));
        w.SetCSTICMSLay("00");
      }, true);
      FItem->AplicaAcoesCAT();  // as the entries' and exits' writers do after the line's adjustments
      const TParametroFiltroTrocaCAT* p = FItem->GetParametroTrocaCATSP();
      ASSERT_EQ(p != nullptr, c.Filtro);
      if (p) {
        EXPECT_EQ(p->iCODNAT, 5102000);
        EXPECT_EQ(p->sCLASSNAT, "5102");
        EXPECT_EQ(p->iCODUFEMP, 26);
        EXPECT_EQ(p->cALIQICMS, M("18"));
      }
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select h.BDCODEMP, count(*), sum(i.BDVLRCONTAB), sum(i.BDBASEICMS), sum(i.BDVLRICMS), "
                   "min(i.BDCODNAT), max(i.BDCODNAT) from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                   "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE group by 1 order by 1"),
            (std::vector<std::string>{"1|3|300,00|300,00|54,00|5102000|5102000",
                                      "2|3|300,00|300,00|54,00|5102000|5102000"}));
}

// One writer serving the lines of two companies of SP in one run, in either order: company 1 has a
// state plan (and no adjustment plan is the default), company 2 has neither. Company 2's lines get no
// plan's filter whether company 1's plan was loaded before them or not, and company 1's lines get
// theirs after company 2's; the lines written are the same whatever the order.
TEST_F(ImportacaoItensMercadorias, ACompanyWithoutPlanTakesNoneFromAnEarlierCompanyOfTheWriter) {
  TComponent d(nullptr);
  const int wSP = NovoPlanoEstadual<TOKA_BASE_TPLANOCATSPMGR>(d, "SP", false);
  NovaAcaoEstadual<TOKA_BASE_TPLANOACOESCATSPMGR>(d, wSP, 1);
  const int wAj = NovoPlanoEstadual<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste", false);
  NovaAcaoEstadual<TOKA_BASE_TPLANOACOESAJUSTEMGR>(d, wAj, 1);
  SQL("update TEMPRESAS set BDCODPLACATSP = " + std::to_string(wSP) + ", BDCODPLAAJUSTE = " + std::to_string(wAj) +
      " where BDCODEMP = 1");
  const std::vector<std::vector<int>> cOrdens = {{1, 2, 1, 2}, {2, 1, 2}};
  int wNota = 2400;
  for (const std::vector<int>& wOrdem : cOrdens) {
    NovaExecucao();
    for (int wEmp : wOrdem) {
      SCOPED_TRACE("empresa " + std::to_string(wEmp) + ", nota " + std::to_string(wNota + 1));
      Linha(wEmp, Cabecalho(wEmp, ++wNota), 5102000, "100", [](auto& w) {
        w.SetAliqICMSLay(M("18"));
        w.SetBaseICMSLay(M("100"));
        w.SetVlrICMSLay(M("18"));
        w.SetCSTICMSLay("00");
      }, true);
      FItem->AplicaAcoesCAT();
      EXPECT_EQ(FItem->GetParametroTrocaCATSP() != nullptr, wEmp == 1);
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select h.BDCODEMP, count(*), sum(i.BDVLRCONTAB), sum(i.BDBASEICMS), sum(i.BDVLRICMS) from "
                   "OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE "
                   "group by 1 order by 1"),
            (std::vector<std::string>{"1|3|300,00|300,00|54,00", "2|4|400,00|400,00|72,00"}));
}

// The state-plan filter of each line carries that line's nature class and CST code and its
// company's state: lines of several natures and CSTs on one note, notes of other companies, and a
// nature whose class changed before a second run, each read as the line has it.
TEST_F(ImportacaoItensMercadorias, TheStatePlanFilterOfEachLineFollowsItsNatureCSTAndCompany) {
  auto wCodigoCST = [&](const char* prCST) {
    return static_cast<int>(FBanco.Conexao()
                                .ValorSQL(std::string("SELECT BDCODCSTICMS FROM OKA_BASE_TTABCSTICMS WHERE BDCSTICMS = '") +
                                          prCST + "'")
                                .AsInt64Def());
  };
  struct TCaso {
    int Emp, Nota, Nat;
    const char* CST;     // as the file gives it ("#": none)
    const char* Classe;  // the nature's class the filter must carry
    int CodigoCST;       // the table's code (0: none)
    int UFEmp;
  };
  // The filter serves a loaded plan: a default adjustment plan, with no action.
  TComponent d(nullptr);
  NovoPlanoEstadual<TOKA_BASE_TPLANOAJUSTEMGR>(d, "Ajuste padrão", true);
  const int c000 = wCodigoCST("000"), c060 = wCodigoCST("060"), c010 = wCodigoCST("010");
  ASSERT_GT(c000, 0);
  ASSERT_GT(c010, 0);
  ASSERT_NE(c000, c060);
  const TCaso cPrimeira[] = {
      // One note, natures and CSTs changing line after line (a CST back again, one not given, one
      // the table does not have).
      {1, 1700, 5102000, "00", "5102", c000, 26},
      {1, 1700, 5405000, "60", "5405", c060, 26},
      {1, 1700, 5102000, "60", "5102", c060, 26},
      {1, 1700, 6102000, "#", "6102", 0, 26},
      {1, 1700, 5405000, "999", "5405", 0, 26},
      {1, 1700, 5102000, "00", "5102", c000, 26},
      // Another note of the company, then notes of other companies (other states).
      {1, 1701, 1403000, "10", "1403", c010, 26},
      {3, 1702, 5102000, "60", "5102", c060, 24},
      {4, 1703, 5405000, "00", "5405", c000, 16},
      {1, 1704, 5102000, "10", "5102", c010, 26},
  };
  auto wRoda = [&](const TCaso* prCasos, size_t prQtd) {
    std::map<std::pair<int, int>, int> wChaves;
    for (size_t i = 0; i < prQtd; ++i) {
      const TCaso& c = prCasos[i];
      SCOPED_TRACE(std::to_string(i) + ": nota " + std::to_string(c.Nota) + " natureza " + std::to_string(c.Nat) +
                   " CST " + c.CST);
      auto it = wChaves.find({c.Emp, c.Nota});
      if (it == wChaves.end()) it = wChaves.emplace(std::make_pair(c.Emp, c.Nota), Cabecalho(c.Emp, c.Nota)).first;
      Linha(c.Emp, it->second, c.Nat, "100", [&](auto& w) { w.SetCSTICMSLay(c.CST); }, true);
      FItem->AplicaAcoesCAT();
      const TParametroFiltroTrocaCAT* p = FItem->GetParametroTrocaCATSP();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->iCODNAT, c.Nat);
      EXPECT_EQ(p->sCLASSNAT, c.Classe);
      EXPECT_EQ(p->iCODCSTICMSFIL, c.CodigoCST);
      EXPECT_EQ(p->iCODUFEMP, c.UFEmp);
      // The line written keeps the CST code the filter read.
      if (c.CodigoCST > 0) {
        EXPECT_EQ(I->FN("BDCODCSTICMS").AsInteger(), c.CodigoCST);
      }
    }
    Confirma();
  };
  NovaExecucao();
  wRoda(cPrimeira, std::size(cPrimeira));
  // The registry changed between two runs: the next run reads the nature's class as it is now.
  SQL("UPDATE OKA_BASE_TNATOP SET BDCLASSIFICACAO = '5949' WHERE BDCODNAT = 5102000");
  const TCaso cSegunda[] = {
      {1, 1800, 5405000, "00", "5405", c000, 26},
      {1, 1800, 5102000, "60", "5949", c060, 26},
      {3, 1801, 5102000, "00", "5949", c000, 24},
  };
  NovaExecucao();
  wRoda(cSegunda, std::size(cSegunda));
}

}  // namespace ImportacaoItensMercadoriasTest_

namespace ImportacaoItensMercadoriasTest_ {

TEST(ImportacaoDMED, TheBeneficiaryRowOnlyWithItsCPFAndNameNotEmpty) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* D = TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(&wDono, false, true);
  D->CommandText("select * from OKA_EMP_TMOVSERDMED where 1 = 0");
  ASSERT_NE(D->GetDAOBeneficiario(), nullptr);
  D->GetDAOBeneficiario()->CommandText("select * from OKA_EMP_TMOVSERDMEDBEM where 1 = 0");
  TImportacaoMovSerDMED w;
  w.SetDAOMovSerDMED(D);
  auto wGrava = [&](int prChave, const char* prCPF, const char* prNome, double prNasc) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(prChave);
    w.SetCPEFRESPDMEDLay(prCPF);
    w.SetNomeRespDMEDLay(prNome);
    w.SetDataNascDMEDLay(prNasc);
    w.SetValorNotaLay(M("80"));
    w.SetRegistro(true);
  };
  wGrava(10, "111.222.333-44", "#", 0);   // the CPF alone: both rows, no name
  wGrava(11, "555.666.777-88", "", -1);  // an empty name: no beneficiary row
  wGrava(12, "#", "#", -1);              // nothing given: nothing
  wGrava(10, "111.222.333-44", "Maria", EncodeDate(1980, 1, 2).Value);  // the same entry again
  std::vector<std::string> wDmed, wBenef;
  for (D->First(); !D->Eof(); D->Next())
    wDmed.push_back(D->FN("BDCHAVE").AsString() + "|" + D->FN("BDCPEFRESPDMED").AsString() + "|" +
                    (D->FN("BDNOMERESPDEMED").IsNull() ? "-" : D->FN("BDNOMERESPDEMED").AsString()) + "|" +
                    (D->FN("BDDATANASCDMED").IsNull() ? "-" : "data"));
  TDAOFactory* B = D->GetDAOBeneficiario();
  for (D->First(); !D->Eof(); D->Next())
    for (B->First(); !B->Eof(); B->Next())
      wBenef.push_back(B->FN("BDCHAVE").AsString() + "|" + B->FN("BDCPFRESP").AsString() + "|" +
                       (B->FN("BDNOMERESP").IsNull() ? "-" : B->FN("BDNOMERESP").AsString()) + "|" +
                       Currency(B->FN("BDVALOR").AsFloat()).ToFixed(2));
  EXPECT_EQ(wDmed, (std::vector<std::string>{"10|111.222.333-44|Maria|data", "11|555.666.777-88||-"}));
  EXPECT_EQ(wBenef, (std::vector<std::string>{"10|111.222.333-44|Maria|80,00"}));
}

}  // namespace ImportacaoItensMercadoriasTest_

namespace ImportacaoItensMercadoriasTest_ {

TEST_F(ImportacaoItensMercadorias, IPIAndSTGoIntoTheValueOrOtherTaxesAndAreClearedWhereTheyDoNotApply) {
  SQL("update TEMPRESAS set BDCODENQFED = 3, BDCODCONFIPI = 0 where BDCODEMP = 5");
  NovaExecucao();
  FAjustes = [&] {
    FItem->SetAjusteValorContabil();
    FItem->SetAjusteOutrosImpostoICMS();
    FItem->DestacaValoresST();
    FItem->DestacaValoresIPI();
  };
  auto wValores = [](auto& w) {
    w.SetVlrIPILay(M("10"));
    w.SetBaseIPILay(M("100"));
    w.SetVlrSTLay(M("5"));
    w.SetBaseSTLay(M("50"));
  };
  struct {
    int Emp, Nat;
    const char* Esperado;  // value|other taxes|ST|IPI
  } const cCasos[] = {
      {1, 5102000, "115,00|10,00|5,00|0,00"},   // SP: IPI into other taxes; an ST nature keeps ST; no IPI configuration
      {1, 5405000, "115,00|10,00|0,00|0,00"},   // not an ST nature: ST cleared
      {5, 5102000, "115,00|10,00|5,00|0,00"},   // MG, regime 3 without IPI configuration: other taxes
      {4, 5102000, "115,00|0,00|5,00|0,00"},    // PE: nothing into other taxes
  };
  int n = 1600;
  for (const auto& c : cCasos) {
    const int k = Cabecalho(c.Emp, ++n);
    Linha(c.Emp, k, c.Nat, "100", wValores);
    ASSERT_TRUE(Posiciona(c.Emp, k, 1));
    EXPECT_EQ(Col("BDVLRCONTAB") + "|" + Col("BDOUTROSIMP") + "|" + Col("BDVLRST") + "|" + Col("BDVLRIPI"), c.Esperado)
        << n;
    EXPECT_EQ(FItem->GetVlrContabLay(), M("115")) << n;  // the note value takes IPI and ST
  }
  Confirma();
  EXPECT_EQ(Linhas("select sum(BDVALORNOTA) from OKA_EMP_TMOVENT"), (std::vector<std::string>{"460,00"}));
}

}  // namespace ImportacaoItensMercadoriasTest_

namespace ImportacaoItensMercadoriasTest_ {

TEST_F(ImportacaoItensMercadorias, QuadroFortyEightRowsOfSantaCatarinasExitsByTheNaturesCode) {
  SQL("INSERT INTO OKA_BASE_TTABATIVQ48 (BDCODATIVQ48, BDCODEXP) VALUES (1, '501')");
  SQL("INSERT INTO OKA_BASE_TTABATIVQ48 (BDCODATIVQ48, BDCODEXP) VALUES (2, '999')");
  SQL("update OKA_BASE_TNATOP set BDCODATIVQ48 = 1 where BDCODNAT = 5102000");
  SQL("update OKA_BASE_TNATOP set BDCODATIVQ48 = 2 where BDCODNAT = 6102000");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* HS = TLancamentoSaidaMGR::CreateMgr(wSessao, true, true);
    auto* IS = TLancamentoItemSaidaMGR::CreateMgr(HS, true, true);
    HS->AddAggregateDAO(IS);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    IS->SetDAONaturezaOperacao(N);
    auto* wCab = new TImportacaoLancamentoSaida(wSessao);
    wCab->SetDAOLancamento(HS);
    auto* wItem = new TItemMercadoriaCaso(wSessao);
    wItem->SetDAOItem(IS);
    wItem->SetDAOLancPadrao(HS);
    auto wNota = [&](int prEmp, int prNumero) {
      wCab->InicializaVariaveis();
      wCab->SetCodEmpLay(prEmp);
      wCab->SetNumDocIniLay(Variant(prNumero));
      wCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
      wCab->SetEspecieLay("NFE");
      wCab->SetSerieLay("1");
      wCab->SetModeloLay("55");
      wCab->SetAltCodTerLay(0);
      wCab->SetCNPJTerLay("12345678000190");
      wCab->SetRefLanLay(202403);
      wCab->SetRegistro(false, false);
      HS->Post();
      return wCab->GetChaveLancamento();
    };
    auto wLinha = [&](int prEmp, int prChave, int prNat, const char* prValor) {
      wItem->InicializaVariaveis();
      wItem->SetCodEmpLay(prEmp);
      wItem->SetChaveLay(prChave);
      wItem->SetCodNatLay(prNat);
      wItem->SetVlrContabLay(M(prValor));
      wItem->SetRegistro(false, false, false, false);
      IS->Post();
      wItem->InsertKey();
    };
    const int k = wNota(3, 1700);
    wLinha(3, k, 5102000, "100");
    wLinha(3, k, 5102000, "20");  // the row follows the line's value
    wLinha(3, k, 6102000, "30");  // a code outside the quadro
    wLinha(1, wNota(1, 1701), 5102000, "40");  // SP: no quadro 48
    std::vector<std::pair<int, int>> wCabs;
    for (HS->First(); !HS->Eof(); HS->Next())
      wCabs.push_back({HS->FN("BDCODEMP").AsInteger(), HS->FN("BDCHAVE").AsInteger()});
    for (auto [e, c] : wCabs) {
      ASSERT_TRUE(HS->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(c)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(HS, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
    }
    HS->CommitRetanning();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  EXPECT_EQ(Linhas("select q.BDCODEMP, q.BDORDEM, q.BDCODCID, cast(q.BDVLRSAIDA as numeric(18, 2)) "
                   "from OKA_EMP_TMOVSAIQ48 q join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = q.BDCODEMP and "
                   "i.BDCHAVE = q.BDCHAVE and i.BDORDEM = q.BDORDEM order by q.BDCHAVE"),
            (std::vector<std::string>{"3|1|3550308|120,00", "3|1|3550308|120,00"}));
}

}  // namespace ImportacaoItensMercadoriasTest_
