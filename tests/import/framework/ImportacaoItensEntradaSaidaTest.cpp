// The entry and exit item writers driven as an importer drives them: the header by its writer,
// then each product line by InicializaVariaveis, the setters and SetRegistro (which posts); the
// review confirms the headers with the server's keys. Twice in a run, a second run, another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/taxes/uOKA_EMP_TMOVITENSCTR.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "simples/uImportacaoPlanilhaSNDebCred.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;

namespace ImportacaoItensEntradaSaidaTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoItensEntradaSaida : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TComponent* FSessao = nullptr;
  TLancamentoPadraoMGR* H = nullptr;
  TLancamentoItemEntSaiMGR* I = nullptr;
  TImportacaoLancamentoEntSai* FCab = nullptr;
  TImportacaoItemLancamentoEntSai* FItem = nullptr;
  TOKA_EMP_TMOVSAIITENSCTRMGR* FCTR = nullptr;
  bool FSaida = false;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO) VALUES (1, '49.30-2/02')");
    SQL("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO) VALUES (2, '49.21-3/01')");
    SQL("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO) VALUES (3, '47.11-3/02')");
    // 1 SP (transport 4930-2), 2 SP (4921-3), 3 SP (retail), 5 MG.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCNAE) VALUES (1, 'SP', 3550308, 26, 1)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCNAE) VALUES (2, 'SP 2', 3550308, 26, 2)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCNAE) VALUES (3, 'SP 3', 3550308, 26, 3)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (5, 'MG', 3550308, 11)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    for (const char* m : {"55", "57"})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
    SQL("INSERT INTO OKA_BASE_TTABOPDAPI (BDCODOPDAPI, BDDESCOPDAPI) VALUES (1, 'Compras')");
    SQL("INSERT INTO OKA_BASE_TTABOPDAPI (BDCODOPDAPI, BDDESCOPDAPI) VALUES (4, 'Devoluções')");
    // 1403 of tax substitution with DAPI operation 1, 1411 with 4; 1102 without substitution.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT, BDCODOPDAPI) "
        "VALUES (1403000, '1403', 'TRUE', 1)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT, BDCODOPDAPI) "
        "VALUES (1411000, '1411', 'TRUE', 4)");
    for (const char* n : {"1102000", "2933000", "2933999", "5102000", "6933000", "6933999", "5353000"})
      SQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
          std::string(n).substr(0, 4) + "')");
    // The CPRB activities as valid from 2015 on.
    SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV) "
        "VALUES (6, '00000060', '2015-01-01')");
    SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV) "
        "VALUES (14, '00000140', '2015-01-01')");
  }

  // The objects of one import run, as the importer makes them.
  void NovaExecucao(bool prSaida) {
    FSaida = prSaida;
    FSessao = new TComponent(FDono.get());
    if (prSaida) {
      auto* S = TLancamentoSaidaMGR::CreateMgr(FSessao, true, true);
      H = S;
      I = TLancamentoItemSaidaMGR::CreateMgr(H, true, true);
      FCTR = TOKA_EMP_TMOVSAIITENSCTRMGR::CreateMgr(I, true, true);
      I->AddAggregateDAO(FCTR);
      auto* c = new TImportacaoLancamentoSaida(FSessao);
      c->SetDAOLancamento(S);
      FCab = c;
      FItem = new TImportacaoItemLancamentoSaida(FSessao);
    } else {
      auto* E = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
      H = E;
      I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
      auto* c = new TImportacaoLancamentoEntrada(FSessao);
      c->SetDAOLancamento(E);
      FCab = c;
      FItem = new TImportacaoItemLancamentoEntrada(FSessao);
    }
    H->AddAggregateDAO(I);
    auto* V = TVarAliqICMSMGR::CreateMgr(I, true, false, true, false, prSaida ? ttmSai : ttmEnt);
    I->AddAggregateDAO(V);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
  }

  int Cabecalho(int prEmp, int prNumero, const char* prModelo = "55") {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay(prModelo);
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    return wChave;
  }

  template <class W>
  void Linha(int prEmp, int prChave, int prNat, const char* prContab, const std::function<void(W&)>& prValores = {}) {
    W& w = static_cast<W&>(*FItem);
    w.InicializaVariaveis();
    w.SetCodEmpLay(prEmp);
    w.SetChaveLay(prChave);
    w.SetCodNatLay(prNat);
    w.SetVlrContabLay(M(prContab));
    if (prValores) prValores(w);
    w.SetRegistro(false, false, false, false);
  }
  void Entrada(int e, int k, int n, const char* v, const std::function<void(TImportacaoItemLancamentoEntrada&)>& f = {}) {
    Linha<TImportacaoItemLancamentoEntrada>(e, k, n, v, f);
  }
  void Saida(int e, int k, int n, const char* v, const std::function<void(TImportacaoItemLancamentoSaida&)>& f = {}) {
    Linha<TImportacaoItemLancamentoSaida>(e, k, n, v, f);
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(
          H, FSaida ? TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1) : TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasComoTexto(FBanco.Conexao(), prSQL);
  }
};

// ---- entries ------------------------------------------------------------------------------------

TEST_F(ImportacaoItensEntradaSaida, EntryLinesTheirValuesAndWithheldSTInEveryRun) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(false);
    for (int e : {1, 3}) {
      const int k = Cabecalho(e, 100);
      // No withholding type given: 2. An ICMS withheld is added up.
      Entrada(e, k, 1102000, "100", [](auto& w) { w.SetICMSRetEntLay(M("3")); });
      Entrada(e, k, 1102000, "50", [](auto& w) { w.SetICMSRetEntLay(M("2")); });
      // Substitution nature, DAPI operation 1: the layout ST becomes withheld ICMS, no ST left.
      Entrada(e, k, 1403000, "100", [](auto& w) {
        w.SetVlrSTLay(M("12"));
        w.SetBaseSTLay(M("80"));
        w.SetICMSRetEntLay(M("5"));  // not added: the line has ST of a substitution nature
      });
      // DAPI operation 4: nothing withheld, the ST stays.
      Entrada(e, k, 1411000, "100", [](auto& w) {
        w.SetVlrSTLay(M("7"));
        w.SetTipoRetEntLay(1);
      });
      // An integrated service line of a goods note.
      I->SetIsCFOPServicoIntegrado(true);
      Entrada(e, k, 2933000, "40");
      I->SetIsCFOPServicoIntegrado(false);
    }
    Confirma();
  }
  // The ST goes into the accounting value; a nature without substitution keeps no ST and no
  // withheld ICMS.
  const std::vector<std::string> wNota = {"1102000|150,00|0,00|0,00|2", "1403000|112,00|12,00|0,00|2",
                                          "1411000|107,00|0,00|7,00|1", "2933999|40,00|0,00|0,00|2"};
  std::vector<std::string> wEsperado;
  for (int e : {1, 3})
    for (int r = 0; r < 2; ++r)
      for (const auto& l : wNota) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODNAT, BDVLRCONTAB, BDICMSRETENT, BDVLRST, BDTIPORETENT "
                   "from OKA_EMP_TMOVENTITENS order by BDCODEMP, BDCHAVE, BDORDEM"),
            wEsperado);
}

TEST_F(ImportacaoItensEntradaSaida, MGWithheldSTWritesItsMVARowAfterThePost) {
  NovaExecucao(false);
  const int k = Cabecalho(5, 200);
  Entrada(5, k, 1403000, "100", [](auto& w) {
    w.SetVlrSTLay(M("12"));
    w.SetBaseSTLay(M("80"));
  });
  auto& w = static_cast<TImportacaoItemLancamentoEntrada&>(*FItem);
  EXPECT_FALSE(w.GetLancDadosMVA());
  EXPECT_TRUE(w.GetMVARetido());
  Entrada(1, Cabecalho(1, 201), 1403000, "100", [](auto& w) { w.SetVlrSTLay(M("12")); });
  EXPECT_FALSE(w.GetMVARetido());  // outside MG no MVA row
  Confirma();
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDBASESTDESTACADO, BDIMPDESTACADONOTA, BDGUIARECOLHIDA from "
                   "OKA_EMP_TMOVENTMVA"),
            (std::vector<std::string>{"5|1|80,00|12,00|12,00"}));
}

TEST_F(ImportacaoItensEntradaSaida, AnEntryThatExistedAndIsNotVerifiedWritesNothing) {
  NovaExecucao(false);
  const int k = Cabecalho(5, 300);
  H->SetExisteLancamento(true);
  Entrada(5, k, 1403000, "100", [](auto& w) { w.SetVlrSTLay(M("12")); });
  EXPECT_FALSE(static_cast<TImportacaoItemLancamentoEntrada&>(*FItem).GetMVARetido());
  H->SetExisteLancamento(false);
  Confirma();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTITENS"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTMVA"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTSTDAPI"), (std::vector<std::string>{"0"}));
}

TEST_F(ImportacaoItensEntradaSaida, ReturnNaturesOutsideMG) {
  NovaExecucao(false);
  auto& w = static_cast<TImportacaoItemLancamentoEntrada&>(*FItem);
  EXPECT_TRUE(w.getNaturezaDevolucao(2202000, 1));
  EXPECT_TRUE(w.getNaturezaDevolucao(1949001, 3));
  EXPECT_FALSE(w.getNaturezaDevolucao(1102000, 1));
}

// The order look-up of a product line (PosicionaItem, which the product-line writer asks before it
// hands the line to its item) finds the item line an earlier product line of the entry wrote: it
// answers that line's order and writes nothing there (the line already holds its company, key and
// nature), so the line is not put in edit; the product line then adds to it. A line of another
// nature is appended with the next order. Entries of two companies, the look-up asked twice, a
// second run: the rows are those of the same lines written without look-ups.
TEST_F(ImportacaoItensEntradaSaida, OrderLookUpOfAnItemLineFoundAgainLeavesItAsItIs) {
  auto wRodada = [&](bool prComBusca) {
    NovaExecucao(false);
    for (int wEmp : {1, 3}) {
      const int k = Cabecalho(wEmp, 900);
      auto wProduto = [&](int prNat, const char* prValor, int prOrdem) {
        if (prComBusca) {
          for (int wVez = 0; wVez < 2; ++wVez) {
            EXPECT_EQ(FItem->PosicionaItem(wEmp, k, prNat), prOrdem);
            EXPECT_EQ(I->GetState(), sdBrowserDAO);
          }
        }
        Entrada(wEmp, k, prNat, prValor, [](auto& w) {
          w.SetBaseICMSLay(M("40"));
          w.SetAliqICMSLay(M("18"));
          w.SetVlrICMSLay(M("7.20"));
        });
        EXPECT_EQ(FItem->GetOrdemLancamento(), prOrdem);
      };
      wProduto(1102000, "100", 1);
      wProduto(1102000, "60.50", 1);
      wProduto(2933000, "30", 2);
      wProduto(1102000, "9.50", 1);
    }
    Confirma();
  };
  const std::string wSQL =
      "select i.BDCODEMP, m.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS, i.BDVLRICMS, "
      "i.BDISENTASICMS, i.BDOUTRASICMS from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m on m.BDCODEMP = "
      "i.BDCODEMP and m.BDCHAVE = i.BDCHAVE order by i.BDCODEMP, m.BDCHAVE, i.BDORDEM";
  wRodada(false);
  const std::vector<std::string> wSem = Linhas(wSQL);
  ASSERT_EQ(wSem.size(), 4u);
  // The difference went to the exempt column; the other one is 0, not empty.
  EXPECT_EQ(wSem[0], "1|900|1|1102000|170,00|120,00|21,60|50,00|0,00");
  SQL("delete from OKA_EMP_TMOVENTITENS");
  SQL("delete from OKA_EMP_TMOVENT");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    wRodada(true);
    std::vector<std::string> wEsperado;
    for (int r = 0; r < wRun; ++r) wEsperado.insert(wEsperado.end(), wSem.begin(), wSem.end());
    std::sort(wEsperado.begin(), wEsperado.end());
    std::vector<std::string> wLidas = Linhas(wSQL);
    std::sort(wLidas.begin(), wLidas.end());
    EXPECT_EQ(wLidas, wEsperado);
  }
}

TEST_F(ImportacaoItensEntradaSaida, IBSCBSAndISRatesOfMergedLines) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(false);
    std::vector<TCamposAliq_IBS_CBS_IS> wLista;
    struct TProdutoAliqTeste {
      int Nat;
      const char *CBS, *Base, *BaseIS, *AliqIS, *BaseISEsp, *AliqISEsp;
    };
    auto wNota = [&](int prEmp, int prNumero, std::initializer_list<TProdutoAliqTeste> prProdutos) {
      const int k = Cabecalho(prEmp, prNumero);
      for (const TProdutoAliqTeste& p : prProdutos) {
        Entrada(prEmp, k, p.Nat, "50", [&](auto& w) {
          w.SetCBSAliq(M(p.CBS));
          w.SetISBase(M(p.BaseIS));
          w.SetISALiq(M(p.AliqIS));
        });
        TCamposAliq_IBS_CBS_IS c;
        c.FCodEmp = prEmp;
        c.FChave = k;
        c.FOrdem = FItem->GetOrdemLancamento();
        c.FCodNat = p.Nat;
        c.FAliqCBS = M(p.CBS);
        c.FIBS_CBS_BASE = M(p.Base);
        c.FVlrBaseIS = M(p.BaseIS);
        c.FAliqIS = M(p.AliqIS);
        c.FVlrBaseIS_Espec = M(p.BaseISEsp);
        c.FAliqIS_Espec = M(p.AliqISEsp);
        wLista.push_back(c);
      }
    };
    // Each item line compares its product lines only among themselves, in the order written.
    wNota(1, 700, {{1102000, "0.90", "60", "0", "0", "0", "0"}, {1102000, "0.90", "30", "0", "0", "0", "0"}});
    wNota(1, 701, {{1102000, "0.90", "50", "0", "0", "0", "0"}, {1102000, "1.20", "50", "0", "0", "0", "0"}});
    wNota(3, 702, {{1102000, "0.90", "0", "10", "1", "0", "0"}, {1102000, "0.90", "0", "0", "0", "5", "2"},
                   {2933000, "1.20", "0", "10", "1", "0", "0"}});
    FItem->VerifAliq_IBS_CBS_IS(wLista);
    // The check leaves no line in edit: what it wrote is posted, whatever the caller does next.
    EXPECT_EQ(FItem->GetDAOItem()->GetState(), sdBrowserDAO);
    Confirma();
  }
  const std::vector<std::string> wNotas = {"700|1102000|0,90|10,00|0,00|0,00", "701|1102000|0,00|0,00|0,00|0,00",
                                           "702|1102000|0,90|100,00|0,00|0,00", "702|2933000|1,20|50,00|10,00|1,00"};
  std::vector<std::string> wEsperado = wNotas;
  wEsperado.insert(wEsperado.end(), wNotas.begin(), wNotas.end());
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, i.BDCODNAT, i.BDCBS_ALIQ, i.BDCBS_NAOTRIBU, i.BDIS_BASE, i.BDIS_ALIQ "
                   "from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m on m.BDCODEMP = i.BDCODEMP and "
                   "m.BDCHAVE = i.BDCHAVE order by m.BDCHAVE, i.BDORDEM"),
            wEsperado);
}

// The rate check walks its lines over the headers and item lines they name, wherever the managers
// stand: entries of two companies, lines of two natures of one entry, lines of one entry after
// another's and back, a line checked twice, a second run. Each item line takes its own lines only.
TEST_F(ImportacaoItensEntradaSaida, IBSCBSRatesOfLinesCheckedAlternatingBetweenTheEntriesOfTwoCompanies) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    NovaExecucao(false);
    struct TLinhaTeste {
      int Emp, Chave, Nat;
      const char *CBS, *Base;
    };
    std::vector<TCamposAliq_IBS_CBS_IS> wLista;
    auto wLinha = [&](const TLinhaTeste& l) {
      Entrada(l.Emp, l.Chave, l.Nat, "100", [&](auto& w) { w.SetCBSAliq(M(l.CBS)); });
      TCamposAliq_IBS_CBS_IS c;
      c.FCodEmp = l.Emp;
      c.FChave = l.Chave;
      c.FOrdem = FItem->GetOrdemLancamento();
      c.FCodNat = l.Nat;
      c.FAliqCBS = M(l.CBS);
      c.FIBS_CBS_BASE = M(l.Base);
      return c;
    };
    const int k1 = Cabecalho(1, 800);
    const int k3 = Cabecalho(3, 800);
    // Written entry by entry; checked alternating between the companies' entries, so that each
    // line finds the header and item line of the other company's entry current.
    const TCamposAliq_IBS_CBS_IS a1 = wLinha({1, k1, 1102000, "0.90", "60"});
    const TCamposAliq_IBS_CBS_IS a2 = wLinha({1, k1, 1102000, "1.20", "30"});
    const TCamposAliq_IBS_CBS_IS a3 = wLinha({1, k1, 2102000, "0.90", "100"});
    const TCamposAliq_IBS_CBS_IS b1 = wLinha({3, k3, 1102000, "0.90", "40"});
    const TCamposAliq_IBS_CBS_IS b2 = wLinha({3, k3, 1102000, "0.90", "20"});
    const TCamposAliq_IBS_CBS_IS b3 = wLinha({3, k3, 2102000, "0.50", "10"});
    wLista = {a1, b1, a2, b2, a3, a3, b3};
    FItem->VerifAliq_IBS_CBS_IS(wLista);
    Confirma();
  }
  // Company 1: its 1102 lines differ (rate zeroed), 100 + 100 less 60 + 30 untaxed; its 2102 line
  // checked twice adds its base twice. Company 3: equal rates kept, 200 less 40 + 20; 100 less 10.
  const std::vector<std::string> wUma = {"1|1102000|0,00|110,00", "1|2102000|0,90|0,00", "3|1102000|0,90|140,00",
                                         "3|2102000|0,50|90,00"};
  std::vector<std::string> wEsperado;
  for (const std::string& l : wUma) wEsperado.insert(wEsperado.end(), 2, l);
  EXPECT_EQ(Linhas("select i.BDCODEMP, i.BDCODNAT, i.BDCBS_ALIQ, i.BDCBS_NAOTRIBU from OKA_EMP_TMOVENTITENS i "
                   "order by i.BDCODEMP, i.BDCODNAT, i.BDCHAVE"),
            wEsperado);
}

// The ICMS 115 import stages its exit headers without keeping them in memory: the automatic
// cost-centre plan reads them per run, one query for a session's keys, again for a missing key.
TEST_F(ImportacaoItensEntradaSaida, ICMS115HeadersOfARunServeItsKeysWithOneQuery) {
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDREFLAN, BDCONDPGTO, BDCODTER) "
      "values (91, 1, 23, 202403, 1, 45)");
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDREFLAN, BDCONDPGTO, BDCODTER) "
      "values (91, 1, 24, 202404, 0, 46)");
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDREFLAN, BDCONDPGTO, BDCODTER) "
      "values (91, 12, 3, 202405, 0, 47)");
  TComponent wImportador(nullptr);
  TCacheCabecalhosSaida* c = TCacheCabecalhosSaida::DaExecucao(&wImportador);
  EXPECT_EQ(TCacheCabecalhosSaida::DaExecucao(&wImportador), c);  // one per run
  TCacheCabecalhosSaida::TObjLancAux d;
  ASSERT_TRUE(c->Localiza(FBanco.Conexao(), 1, 91, 23, d));
  EXPECT_EQ(d.FRefLan, 202403);
  EXPECT_EQ(d.FCodTer, 45);
  ASSERT_TRUE(c->Localiza(FBanco.Conexao(), 1, 91, 24, d));
  EXPECT_EQ(d.FRefLan, 202404);
  EXPECT_EQ(c->Carregamentos(), 1);
  // Company 12 key 3 is not company 1 key 23; a key staged later is found by a reload.
  ASSERT_TRUE(c->Localiza(FBanco.Conexao(), 12, 91, 3, d));
  EXPECT_EQ(d.FCodTer, 47);
  EXPECT_EQ(c->Carregamentos(), 2);
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDREFLAN, BDCONDPGTO, BDCODTER) "
      "values (91, 1, 25, 202406, 0, 48)");
  ASSERT_TRUE(c->Localiza(FBanco.Conexao(), 1, 91, 25, d));
  EXPECT_EQ(d.FRefLan, 202406);
  EXPECT_FALSE(c->Localiza(FBanco.Conexao(), 1, 91, 99, d));
  // Another run starts empty.
  TComponent wOutro(nullptr);
  EXPECT_NE(TCacheCabecalhosSaida::DaExecucao(&wOutro), c);
}

// ---- exits --------------------------------------------------------------------------------------

TEST_F(ImportacaoItensEntradaSaida, CPRBRowOfTransportDocumentsByTheCompanysActivity) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(true);
    for (int e : {1, 2, 3}) {
      const int k = Cabecalho(e, 400, "57");
      Saida(e, k, 5353000, "100");
      Saida(e, k, 5353000, "50");  // the same line: no second row
      Saida(e, Cabecalho(e, 401, "55"), 5102000, "10");  // not a transport document
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select c.BDCODEMP, c.BDORDEM, a.BDCODIGOATVPREV from OKA_EMP_TMOVSAIITENSCTR c "
                   "join OKA_BASE_TTABATVCONPREV a on a.BDORDENATVPREV = c.BDORDENATVPREV "
                   "join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = c.BDCODEMP and i.BDCHAVE = c.BDCHAVE and "
                   "i.BDORDEM = c.BDORDEM order by c.BDCODEMP, c.BDCHAVE"),
            (std::vector<std::string>{"1|1|00000140", "1|1|00000140", "2|1|00000060", "2|1|00000060"}));
}

TEST_F(ImportacaoItensEntradaSaida, ExitValuesAndIntegratedServiceNature) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(true);
    const int k = Cabecalho(3, 500);
    Saida(3, k, 5102000, "100", [](auto& w) {
      w.SetICMSFreteSaiLay(M("4"));
      w.SetAcrecFinSaiLay(M("1.50"));
      w.SetRegExpSaiLay("123");
    });
    Saida(3, k, 5102000, "20", [](auto& w) { w.SetICMSFreteSaiLay(M("1")); });
    I->SetIsCFOPServicoIntegrado(true);
    Saida(3, k, 6933000, "30");
    I->SetIsCFOPServicoIntegrado(false);
    Confirma();
  }
  const std::vector<std::string> wNota = {"5102000|120,00|5,00|1,50|123", "6933999|30,00|-|-|-"};
  std::vector<std::string> wEsperado = wNota;
  wEsperado.insert(wEsperado.end(), wNota.begin(), wNota.end());
  EXPECT_EQ(Linhas("select BDCODNAT, BDVLRCONTAB, BDICMSFRETESAI, BDACRECFINSAI, BDREGEXPSAI "
                   "from OKA_EMP_TMOVSAIITENS order by BDCHAVE, BDORDEM"),
            wEsperado);
}

// The headers of a packet come first and their lines after, entry by entry: each line lands on the
// entry it names though the header manager stands on another (the last written, another company's),
// appended or found again, for exits and entries; its values add up on it alone. A second run the same.
TEST_F(ImportacaoItensEntradaSaida, LinesWrittenAfterAllTheHeadersOfAPacketLandOnTheirOwnEntries) {
  struct TLinhaFora {
    int Nota;      // index into the packet's headers
    int Natureza;  // 0: 5102 (1102 of entries), 1: 6933 (2933)
    const char* Contab;
  };
  const TLinhaFora wLinhas[] = {{0, 0, "100"}, {0, 0, "10"}, {0, 1, "30"}, {1, 1, "70"},
                                {1, 0, "7"},   {2, 0, "40"}, {2, 0, "4"}};
  for (bool wSaida : {true, false}) {
    SCOPED_TRACE(wSaida ? "exits" : "entries");
    const std::string wTabela = wSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
    const std::string wNat[] = {wSaida ? "5102000" : "1102000", wSaida ? "6933000" : "2933000"};
    for (int wRun = 1; wRun <= 2; ++wRun) {
      SCOPED_TRACE(wRun);
      NovaExecucao(wSaida);
      const std::pair<int, int> wNotas[] = {{1, Cabecalho(1, 810)}, {3, Cabecalho(3, 811)}, {3, Cabecalho(3, 812)}};
      for (const TLinhaFora& l : wLinhas) {
        const auto [e, k] = wNotas[l.Nota];
        Linha<TImportacaoItemLancamentoEntSai>(e, k, std::stoi(wNat[l.Natureza]), l.Contab);
        EXPECT_EQ(I->FN("BDCODEMP").AsInteger(), e);
        EXPECT_EQ(I->FN("BDCHAVE").AsInteger(), k);
      }
      Confirma();
    }
    const std::vector<std::string> wUma = {"1|810|1|" + wNat[0] + "|110,00", "1|810|2|" + wNat[1] + "|30,00",
                                           "3|811|1|" + wNat[1] + "|70,00",  "3|811|2|" + wNat[0] + "|7,00",
                                           "3|812|1|" + wNat[0] + "|44,00"};
    std::vector<std::string> wEsperado;
    for (const std::string& l : wUma) wEsperado.insert(wEsperado.end(), 2, l);
    EXPECT_EQ(Linhas("select i.BDCODEMP, m.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from " + wTabela +
                     "ITENS i join " + wTabela + " m on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE "
                     "order by i.BDCODEMP, m.BDNUMDOCINI, i.BDORDEM"),
              wEsperado);
  }
}

TEST_F(ImportacaoItensEntradaSaida, DestinationStateICMSHoldsForItsDocumentOnly) {
  NovaExecucao(true);
  auto& w = static_cast<TImportacaoItemLancamentoSaida&>(*FItem);
  const int k1 = Cabecalho(3, 600);
  Saida(3, k1, 5102000, "100", [](auto& s) { s.SetVLRICMS_UF_DESTLay(M("9")); });
  EXPECT_EQ(w.GetVLRICMS_UF_DESTLay(), M("9"));
  Saida(3, k1, 5102000, "10");  // the same document keeps it
  EXPECT_EQ(w.GetVLRICMS_UF_DESTLay(), M("9"));
  Saida(3, Cabecalho(3, 601), 5102000, "10");
  EXPECT_EQ(w.GetVLRICMS_UF_DESTLay(), Currency());
  Confirma();
}

// An exit item annulling a transport service (5206) of a Simples Nacional company, written from
// three product lines: its debit sheet row holds the item's accounting value, not the sum of the
// item's running totals (100 + 150 + 180); the note's item of 6206 its own; a second run the same.
TEST_F(ImportacaoItensEntradaSaida, TheDebitSheetRowOfAnItemOfSeveralProductLinesHoldsTheItemsValue) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE', BDSERVICO = 'TRUE', BDCODPLANOCONFSN = 1 "
      "WHERE BDCODEMP = 3");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC, BDDESCATIV) VALUES (1, 'Comércio')");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (7, 'Anulação', 1)");
  for (const int n : {5206000, 6206000}) {
    const std::string c = std::to_string(n);
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + c + ", '" + c.substr(0, 4) +
        "') MATCHING (BDCODNAT)");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + c + ", 1, 3, 7, 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, " + c + ", 1, 3, 1, 4, 2)");
  }
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(true);
    auto* D = TOKA_EMP_TPLANILHASNDEBMGR::CreateMgr(FSessao, false, true);
    auto* L = new TInconsistencias_KVT(FSessao);
    TImportacaoPlanilhaSNDebito* W = static_cast<TImportacaoItemLancamentoSaida&>(*FItem).GetImportacaoPlanilhaSNDebito();
    W->SetDaoPlanilhaSNDeb(D);
    W->SetInconsistencias(L);
    // The note's buyer, of SP, as the header's participants give it.
    auto* T = TSQLMGR::CreateMgr(FSessao);
    T->CommandText("select BDCODTER, cast('SP' as varchar(2)) as BDSIGLAUF from TTERCEIRO", eaOpen);
    H->SetDAOTerceiros(T);
    const int k = Cabecalho(3, 700 + wRun);
    H->Edit();
    H->FN("BDCODTER").SetAsInteger(45);
    H->Post();
    for (const char* v : {"100", "50", "30"}) Saida(3, k, 5206000, v);
    Saida(3, k, 6206000, "20");
    std::vector<std::string> wLinhas;
    for (D->First(); !D->Eof(); D->Next())
      wLinhas.push_back(std::to_string(D->FN("BDORDEM").AsInteger()) + "|" + D->GetVALORDEB().ToFixed(2));
    EXPECT_EQ(wLinhas, (std::vector<std::string>{"1|180,00", "2|20,00"})) << "run " << wRun;
    std::vector<std::string> wMsgs;
    for (const auto& i : L->Itens()) wMsgs.push_back(i.FMensagem);
    EXPECT_TRUE(wMsgs.empty()) << ::testing::PrintToString(wMsgs);
    Confirma();
  }
}

TEST_F(ImportacaoItensEntradaSaida, AnExitLineWritesTheF500RowTheImporterAsksFor) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(true);
    auto* F = TOKA_EMP_TF500SAIMGR::CreateMgr(I, true, true, tpMemory);
    I->AddAggregateDAO(F);
    for (int e : {1, 3}) {
      const int k = Cabecalho(e, 700);
      for (const auto& [wNat, wValor] : {std::pair{5102000, "100"}, std::pair{5405000, "40"}}) {
        F->IniciaValues();
        F->SetCodEmpLay(e);
        F->SetNatOpLay(wNat);
        F->SetVlrRecLay(M(wValor));
        F->SetSetarRegistro(e == 1);  // the second company's importer asks for none
        FItem->InicializaVariaveis();
        FItem->SetCodEmpLay(e);
        FItem->SetChaveLay(k);
        FItem->SetCodNatLay(wNat);
        FItem->SetVlrContabLay(M(wValor));
        FItem->SetRegistro(true, false, false, false);
      }
    }
    Confirma();
  }
  // One row per line, under its own order and its own entry, in every run.
  EXPECT_EQ(Linhas("select f.BDCODEMP, f.BDORDEM, f.BDORDEMF500, f.BDVLRREC, i.BDCODNAT from OKA_EMP_TF500SAI f "
                   "join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = f.BDCODEMP and i.BDCHAVE = f.BDCHAVE and "
                   "i.BDORDEM = f.BDORDEM order by f.BDCHAVE, f.BDORDEM"),
            (std::vector<std::string>{"1|1|1|100,00|5102000", "1|2|1|40,00|5405000", "1|1|1|100,00|5102000",
                                      "1|2|1|40,00|5405000"}));
}

}  // namespace ImportacaoItensEntradaSaidaTest_
