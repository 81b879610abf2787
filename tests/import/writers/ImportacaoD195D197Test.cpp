// The D195/D197 writers driven as the SPED and CT-e importers drive them: the document's header by
// the header writer, its product lines by the product-line writer (which applies the company's
// exchange plans), then the file's D195 and D197 lines or the plans' observation with one adjustment
// per line; the run confirmed with the server's keys, a second run and another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RegistrosImportacaoTeste.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoD195Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoD195D197Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class TItemObservacoesD195Caso : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TItemObservacoesD195Caso, TImportacaoItemLancamentoEntSai)

public:
  using TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(EhSaida(), false); }
};

// One product line of a document: base, rate, ICMS, file code.
struct TLinhaD195 {
  const char* Base;
  const char* Aliquota;
  const char* ICMS;
  const char* Codigo;
};

class ImportacaoD195D197 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // One run's objects, as an import of incoming documents wires them.
  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TOKA_EMP_TMOVPROENTMGR* P = nullptr;
  TOKA_EMP_TD195ENTMGR* O = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TItemObservacoesD195Caso* FItem = nullptr;
  TImportacaoMovProEnt* FProd = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FPlanos = nullptr;
  std::unique_ptr<TImportacaoD197Padrao> FD197;
  std::unique_ptr<TImportacaoD195Padrao> FD195;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', 3550308, 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Transportadora', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT, BDANTICMS) VALUES (1353000, '1353', "
        "'FALSE', 'FALSE')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Plano', 0)");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (902, 'Arquivo', 0)");
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (611, 'SP90090278', "
        "'Outros débitos', '2000-01-01')");
    for (int e : {1, 2})
      SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" + std::to_string(e) +
          ", 9, 202001, 1)");
  }

  // The exchange plan: for the lines of series 1 an observation of the transport documents (D195)
  // with the goods one (C195) that marks the plan as carrying observation data.
  // prAliquota: only the lines of that ICMS rate.
  void PlanoObservacao(const char* prAliquota = nullptr) {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltAmbos);
    m->SetSERIE("1");
    m->FieldByName("BDCODOBSC195").SetAsVariant(Variant("902"));
    m->FieldByName("BDCODOBSD195").SetAsVariant(Variant("901"));
    if (prAliquota) m->SetALIQICMSFIL(M(prAliquota));
    m->AtualizaQtdFiltro();
    m->Post();
  }

  // prSped: the observation manager belongs to the SPED file importer.
  void NovaExecucao(int prEmp, bool prSped = false) {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(P);
    O = TOKA_EMP_TD195ENTMGR::CreateMGR(prSped ? new TImportacaoSpedMGR(FSessao) : FSessao, true, true);
    H->AddAggregateDAO(O);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FPlanos = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FSessao, false, false);
    FPlanos->SetDAOAcoesExistentes(prEmp, 202403, 0, nullptr, tltAmbos, 0);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TItemObservacoesD195Caso(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FProd = new TImportacaoMovProEnt(FSessao);
    FProd->SetDAOMovProd(P);
    FProd->SetImportacaoItemPadrao(FItem);
    FProd->SetDAOAcoesTroca(FPlanos);
    FD197 = std::make_unique<TImportacaoD197Padrao>(FSessao);
    FD195 = std::make_unique<TImportacaoD195Padrao>(FSessao);
    FD195->SetDaoD195(O);
    FD195->SetImportacaoItemEntrada(I);
    FD195->SetDaoMovPro(P);
    FD195->SetImportacaoMovPro(FProd);
    FD195->SetImportacaoD197(FD197.get());
    FD195->SetDAOAcoesTroca(FPlanos);
    auto* wObs = TObservacaoMGR::CreateMgr(FSessao, false, false, true);
    FD195->SetObservacaoDAO(wObs);
    O->SetDAOObservacao(wObs);
  }

  void FimExecucao() {
    FD195.reset();
    FD197.reset();
    delete FSessao;
    FSessao = nullptr;
  }

  // The document's header and its lines through the writers.
  int Documento(int prEmp, int prNumero, const std::vector<TLinhaD195>& prLinhas) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("CTE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("57");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    const int k = FCab->GetChaveLancamento();
    H->Post();
    for (const TLinhaD195& l : prLinhas) {
      FProd->InicializaVariaveis();
      FProd->SetOrigemProduto(topEntrada);
      FProd->SetCodEmpLay(prEmp);
      FProd->SetChaveLay(k);
      FProd->SetCodNatLay(1353000);
      FProd->SetVlrItemLay(M(l.Base));
      FProd->SetQtdItemLay(1);
      FProd->SetBCICMSLay(M(l.Base));
      FProd->SetAliqICMSLay(M(l.Aliquota));
      FProd->SetVlrICMSLay(M(l.ICMS));
      FProd->SetCodProdArqLay(l.Codigo);
      FProd->SetRegistro(true, true, false);
    }
    return k;
  }

  // A D195 line of a file (code of origin prTipo when above 0, as the state plans write theirs).
  void LinhaD195(int prEmp, int prChave, int prOrdem, const char* prTexto) {
    FD195->InicializaVariaveis();
    FD195->SetOrigemProd(topEntrada);
    FD195->SetCODEMP_Lay(prEmp);
    FD195->SetCHAVE_Lay(prChave);
    FD195->SetORDEMOBS_Lay(prOrdem);
    FD195->SetDESCCOMPL_Lay(prTexto);
    FD195->SetChaveSped("D100|1");
    FD195->SetRegistro(false, false);
  }

  // An observation another part of the import wrote (the state plans: 142, 147, 167; a file: 103),
  // with one adjustment.
  void ObservacaoExistente(int prEmp, int prChave, int prOrdem, int prTipo) {
    O->Append();
    O->FN("BDCODEMP").SetAsInteger(prEmp);
    O->FN("BDCHAVE").SetAsInteger(prChave);
    O->SetORDEMOBS(prOrdem);
    O->FN("BDCODOBS").SetAsInteger(902);
    O->FN("BDCODTIPO").SetAsInteger(prTipo);
    O->Post();
    auto* J = O->GetDAOOutrasObrigacoesTributaveis();
    J->Append();
    for (auto [f, v] : {std::pair{"BDCODEMP", prEmp}, std::pair{"BDCHAVE", prChave}, std::pair{"BDORDEMOBS", prOrdem},
                        std::pair{"BDORDEMOUTOBR", 1}})
      J->FN(f).SetAsInteger(v);
    J->FN("BDVLRICMS").SetAsCurrency(M("1"));
    J->Post();
  }

  void Confirma() {
    teste::ConfirmaRegistros(H, {O, O->GetDAOOutrasObrigacoesTributaveis()});
    teste::ConfereLivrosRegistros(FBanco.Conexao());
  }
  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  static std::string DoDocumento(const char* prLado, int prEmp, int prNumero) {
    return std::string(" t join OKA_EMP_TMOV") + prLado + " h on h.BDCODEMP = t.BDCODEMP and h.BDCHAVE = t.BDCHAVE " +
           "where h.BDCODEMP = " + std::to_string(prEmp) + " and h.BDNUMDOCINI = '" + std::to_string(prNumero) + "'";
  }
  // Stored observations (order|code|origin|text) and adjustments (observation order|order|product|
  // adjustment|base|rate|ICMS|other) of the company's document of that number.
  std::vector<std::string> Observacoes(int prEmp, int prNumero, const char* prLado = "ENT") {
    return Linhas(std::string("select t.BDORDEMOBS, t.BDCODOBS, t.BDCODTIPO, t.BDDESCCOMPL from OKA_EMP_TD195") +
                  prLado + DoDocumento(prLado, prEmp, prNumero));
  }
  std::vector<std::string> Ajustes(int prEmp, int prNumero, const char* prLado = "ENT") {
    return Linhas(std::string("select t.BDORDEMOBS, t.BDORDEMOUTOBR, t.BDCODPROD, t.BDCODAJU, t.BDBICMS, "
                              "t.BDALIQICMS, t.BDVLRICMS, t.BDOUTVLR from OKA_EMP_TD197") +
                  prLado + DoDocumento(prLado, prEmp, prNumero));
  }
};

// The file's D195 lines: an entry with an observation the state plans wrote (147 or 167) takes none
// of them; one with an automatic adjustment observation (142), or none, takes them, of origin 100
// (an importer other than the SPED file importer) with their texts. In a run, a second run and
// another company.
TEST_F(ImportacaoD195D197, FileLinesGiveWayOnlyToTheStatePlansObservations) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  const struct {
    int Existente;
    std::vector<std::string> Esperado;
  } cCasos[] = {
      {0, {"1|-|100|Texto d'água", "2|-|100|Segunda"}},
      {142, {"1|902|142|-", "2|-|100|Texto d'água", "3|-|100|Segunda"}},
      {147, {"1|902|147|-"}},
      {167, {"1|902|167|-"}},
  };
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      NovaExecucao(wEmp);
      int wNumero = 100 * wRun;
      for (const auto& c : cCasos) {
        SCOPED_TRACE("run " + std::to_string(wRun) + " company " + std::to_string(wEmp) + " origin " +
                     std::to_string(c.Existente));
        const int k = Documento(wEmp, ++wNumero, {});
        int wOrdem = 0;
        if (c.Existente) ObservacaoExistente(wEmp, k, ++wOrdem, c.Existente);
        LinhaD195(wEmp, k, ++wOrdem, "Texto d'água");
        LinhaD195(wEmp, k, ++wOrdem, "Segunda");
      }
      Confirma();
      wNumero = 100 * wRun;
      for (const auto& c : cCasos) EXPECT_EQ(Observacoes(wEmp, ++wNumero), c.Esperado) << c.Existente;
      FimExecucao();
    }
}

// The file's D197 lines under a D195: the adjustment code through the registry, an amount of 0 not
// written (the column stays empty), a product only when the row keeps products, the file's product
// code in the incoming side's file-code column; the same lines on an exit of the SPED file importer
// give origin 103 and the code in the exit-code column.
TEST_F(ImportacaoD195D197, FileAdjustmentsCodesAmountsAndProductBySide) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  auto wAjuste = [](TImportacaoD197Padrao& c, TDAOFactory* J, int prEmp, int prChave, int prOrdem, bool prProduto,
                    TOrigemProduto prOrigem) {
    c.InicializaVariaveis();
    c.SetDAOD197(dynamic_cast<Toka_emp_tD197PadraoMGR*>(J));
    c.SetOrigemProd(prOrigem);
    c.SetCODEMP_Lay(prEmp);
    c.SetCHAVE_Lay(prChave);
    c.SetORDEMOBS_Lay(1);
    c.SetORDEMOUTOBR_Lay(prOrdem);
    c.SetCODPROD_Lay(77);
    c.SetCodProdArqLay("IGNORADO");
    c.SetCODITEM_Lay("FRT-01");
    c.SetCODAJUPAD_Lay(prOrdem == 1 ? "SP90090278" : "XX99999999");
    c.SetDESCCOMPL_Lay("Ajuste");
    c.SetBICMS_Lay(M("100"));
    c.SetALIQICMS_Lay(M("12"));
    c.SetVLRICMS_Lay(M("12"));
    c.SetOUTVLR_Lay(M("0"));
    c.SetRegistro(prProduto);
  };
  for (int wEmp : {1, 2}) {
    SCOPED_TRACE("company " + std::to_string(wEmp));
    NovaExecucao(wEmp);
    const int k = Documento(wEmp, 300, {});
    LinhaD195(wEmp, k, 1, "Obs");
    auto* J = O->GetDAOOutrasObrigacoesTributaveis();
    wAjuste(*FD197, J, wEmp, k, 1, true, topEntrada);
    wAjuste(*FD197, J, wEmp, k, 2, false, topEntrada);
    Confirma();
    EXPECT_EQ(Ajustes(wEmp, 300), (std::vector<std::string>{"1|1|77|611|100|12|12|-", "1|2|-|-|100|12|12|-"}));
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TD197ENT" + DoDocumento("ENT", wEmp, 300)),
              (std::vector<std::string>{"2"}));
    FimExecucao();

    // The exit side, from the SPED file importer.
    auto* wSessao = new TComponent(FDono.get());
    auto* S = TLancamentoSaidaMGR::CreateMgr(wSessao, true, true);
    auto* OS = TOKA_EMP_TD195SAIMGR::CreateMGR(new TImportacaoSpedMGR(wSessao), true, true);
    S->AddAggregateDAO(OS);
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(S);
    const int ks = teste::NotaRegistros(w, wEmp, 301);
    S->Post();
    TImportacaoD197Padrao c197(wSessao);
    TImportacaoD195Padrao c195(wSessao);
    c195.SetDaoD195(OS);
    c195.SetCODEMP_Lay(wEmp);
    c195.SetCHAVE_Lay(ks);
    c195.SetORDEMOBS_Lay(1);
    c195.SetDESCCOMPL_Lay("Obs");
    c195.SetRegistro(false, false);
    wAjuste(c197, OS->GetDAOOutrasObrigacoesTributaveis(), wEmp, ks, 1, true, topSaida);
    // What the exit-code column holds is what the consolidation of the review reads.
    EXPECT_EQ(OS->GetDAOOutrasObrigacoesTributaveis()->FN("BDCODSAIDA").AsString(), "FRT-01");
    EXPECT_TRUE(OS->GetDAOOutrasObrigacoesTributaveis()->FN("bdCODPRODARQ").IsNull());
    teste::ConfirmaRegistros(S, {OS, OS->GetDAOOutrasObrigacoesTributaveis()});
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    EXPECT_EQ(Observacoes(wEmp, 301, "SAI"), (std::vector<std::string>{"1|-|103|Obs"}));
    EXPECT_EQ(Ajustes(wEmp, 301, "SAI"), (std::vector<std::string>{"1|1|77|611|100|12|12|-"}));
    delete wSessao;
  }
}

// The plans' observation: one D195 of origin 144 with the plan's code after the entry's highest order,
// and one adjustment per product line, those of one rate (and product) summed into one. In a SPED
// import the file's observations of the entry give way with their adjustments, those of 142, 147 and
// 167 stay; outside it nothing is removed. A second run and another company; a company whose plan
// carries no observation data gets nothing.
TEST_F(ImportacaoD195D197, PlansObservationWithOneAdjustmentPerRate) {
  PlanoObservacao();
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const bool wSped = wEmp == 1;
      SCOPED_TRACE("run " + std::to_string(wRun) + " company " + std::to_string(wEmp));
      NovaExecucao(wEmp, wSped);
      const int wNumero = 400 + wRun;
      const int k = Documento(wEmp, wNumero, {{"100", "12", "12", "A"}, {"50", "12", "6", "B"}, {"10", "7", "0.7", "C"}});
      int wOrdem = 0;
      for (int t : {103, 142, 147, 167}) ObservacaoExistente(wEmp, k, ++wOrdem, t);
      // Another document of the run keeps its observations.
      const int wOutra = Documento(wEmp, wNumero + 50, {});
      ObservacaoExistente(wEmp, wOutra, 1, 103);
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(k)}));
      ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(k)}));
      FD195->LancaNovoRegistro(false);
      Confirma();
      if (wSped)
        EXPECT_EQ(Observacoes(wEmp, wNumero),
                  (std::vector<std::string>{"2|902|142|-", "3|902|147|-", "4|902|167|-", "5|901|144|-"}));
      else
        EXPECT_EQ(Observacoes(wEmp, wNumero), (std::vector<std::string>{"1|902|103|-", "2|902|142|-", "3|902|147|-",
                                                                         "4|902|167|-", "5|901|144|-"}));
      const auto wAjustes = Ajustes(wEmp, wNumero);
      const std::vector<std::string> wGerados{"5|1|-|-|150|12|18|-", "5|3|-|-|10|7|0,7|-"};
      std::vector<std::string> wEsperados{"2|1|-|-|-|-|1|-", "3|1|-|-|-|-|1|-", "4|1|-|-|-|-|1|-"};
      if (!wSped) wEsperados.insert(wEsperados.begin(), "1|1|-|-|-|-|1|-");
      wEsperados.insert(wEsperados.end(), wGerados.begin(), wGerados.end());
      EXPECT_EQ(wAjustes, wEsperados);
      EXPECT_EQ(Observacoes(wEmp, wNumero + 50), (std::vector<std::string>{"1|902|103|-"}));
      FimExecucao();
    }
  // A plan without observation data: nothing written, nothing removed.
  SQL("update OKA_BASE_TPLANOACOESTROCA set BDCODOBSC195 = null");
  NovaExecucao(1, true);
  const int k = Documento(1, 500, {{"100", "12", "12", "A"}});
  ObservacaoExistente(1, k, 1, 103);
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
  FD195->LancaNovoRegistro(false);
  Confirma();
  EXPECT_EQ(Observacoes(1, 500), (std::vector<std::string>{"1|902|103|-"}));
  EXPECT_EQ(Ajustes(1, 500), (std::vector<std::string>{"1|1|-|-|-|-|1|-"}));
  FimExecucao();
}

// A plan that fits only the lines of rate 12: whichever line the product-line writer matched last,
// only the fitting lines get an adjustment (the two of rate 12 summed into one) and a document whose
// last line does not fit still gets its observation. Two documents of each order, a second run and
// another company.
TEST_F(ImportacaoD195D197, OnlyTheLinesThePlanFitsGetAnAdjustment) {
  PlanoObservacao("12");
  const std::vector<TLinhaD195> wUltimaCabe{{"100", "12", "12", "A"}, {"50", "7", "3.5", "B"}, {"10", "12", "1.2", "C"}};
  const std::vector<TLinhaD195> wUltimaNaoCabe{{"50", "7", "3.5", "A"}, {"100", "12", "12", "B"}, {"10", "7", "0.7", "C"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      SCOPED_TRACE("run " + std::to_string(wRun) + " company " + std::to_string(wEmp));
      NovaExecucao(wEmp);
      const int wNumero = 600 + 10 * wRun;
      for (const auto& [wDoc, wLinhas] : {std::pair{wNumero, wUltimaCabe}, std::pair{wNumero + 1, wUltimaNaoCabe}}) {
        const int k = Documento(wEmp, wDoc, wLinhas);
        ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(k)}));
        ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(k)}));
        FD195->LancaNovoRegistro(false);
      }
      Confirma();
      EXPECT_EQ(Observacoes(wEmp, wNumero), (std::vector<std::string>{"1|901|144|-"}));
      EXPECT_EQ(Ajustes(wEmp, wNumero), (std::vector<std::string>{"1|1|-|-|110|12|13,2|-"}));
      EXPECT_EQ(Observacoes(wEmp, wNumero + 1), (std::vector<std::string>{"1|901|144|-"}));
      EXPECT_EQ(Ajustes(wEmp, wNumero + 1), (std::vector<std::string>{"1|1|-|-|100|12|12|-"}));
      FimExecucao();
    }
}

// A bulk exits session: the file's observation with four adjustments, two of one rate and code,
// consolidated by the D197 writer (one of that rate under another code stays apart); the row that
// stays keeps its session stamp, exit code and origin, so the observation and its adjustments reach
// their tables under the exit's final key when the session is written; twice, for two companies.
TEST_F(ImportacaoD195D197, BulkExitsConsolidatedAdjustmentsReachTheirTables) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE("run " + std::to_string(wRun));
    auto* wSessao = new TComponent(FDono.get());
    auto* S = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
    S->SetSessaoImp(S->GetSessaoHugeFile());
    const int wSess = S->GetSessaoImp();
    auto* OS = TOKA_EMP_TD195SAIMGR::CreateMGR(wSessao, false, true, true);
    auto* JS = OS->GetDAOOutrasObrigacoesTributaveis();
    for (TDAOFactory* d : std::vector<TDAOFactory*>{OS, JS}) d->SetSessaoImp(wSess);
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(S);
    TImportacaoD197Padrao c197(wSessao);
    TImportacaoD195Padrao c195(wSessao);
    c195.SetDaoD195(OS);
    for (int wEmp : {1, 2}) {
      teste::NotaRegistros(w, wEmp, 700 + wRun);
      const int k = TLancamentoSaidaMGR::GetChaveLancamento(wEmp, 0, 1);
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(S, k);
      c195.InicializaVariaveis();
      c195.SetCODEMP_Lay(wEmp);
      c195.SetCHAVE_Lay(k);
      c195.SetORDEMOBS_Lay(1);
      c195.SetDESCCOMPL_Lay("Observação");
      c195.SetRegistro(false, false);
      const struct {
        const char* Base;
        const char* Aliquota;
        const char* ICMS;
        const char* Codigo = "SP90090278";
      } cAjustes[] = {{"100", "12", "12"}, {"50", "12", "6"}, {"10", "7", "0.7"}, {"20", "12", "2.4", "XX99999999"}};
      int wOrdem = 0;
      for (const auto& a : cAjustes) {
        c197.InicializaVariaveis();
        c197.SetDAOD197(JS);
        c197.SetOrigemProd(topSaida);
        c197.SetCODEMP_Lay(wEmp);
        c197.SetCHAVE_Lay(k);
        c197.SetORDEMOBS_Lay(1);
        c197.SetORDEMOUTOBR_Lay(++wOrdem);
        c197.SetCODITEM_Lay("FRT-01");
        c197.SetCODAJUPAD_Lay(a.Codigo);
        c197.SetBICMS_Lay(M(a.Base));
        c197.SetALIQICMS_Lay(M(a.Aliquota));
        c197.SetVLRICMS_Lay(M(a.ICMS));
        c197.SetRegistro(true);
      }
      c197.VerificaAliqICMSDuplicadas();
    }
    for (TDAOFactory* d : std::vector<TDAOFactory*>{S, OS, JS}) d->CommitRetanning();
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    for (int wEmp : {1, 2}) {
      EXPECT_EQ(Observacoes(wEmp, 700 + wRun, "SAI"), (std::vector<std::string>{"1|-|100|Observação"})) << wEmp;
      EXPECT_EQ(Ajustes(wEmp, 700 + wRun, "SAI"),
                (std::vector<std::string>{"1|1|-|611|150|12|18|-", "1|3|-|611|10|7|0,7|-", "1|4|-|-|20|12|2,4|-"}))
          << wEmp;
    }
    for (const char* t : {"TMP_OKA_EMP_TD195SAI_TEMP", "TMP_OKA_EMP_TD197SAI_TEMP"})
      EXPECT_EQ(Linhas(std::string("select count(*) from ") + t + " where BDSESSAO = " + std::to_string(wSess)),
                (std::vector<std::string>{"0"}))
          << t;
    delete wSessao;
  }
}

}  // namespace ImportacaoD195D197Test_
