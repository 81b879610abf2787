// The observation writer (C195) driven as the NF-e and SPED importers drive it: the note's header by
// the header writer, its product lines by the product-line writer (which applies the company's
// exchange plans), then the writer's jobs: a file line, the exchange plans' observation with one
// adjustment per line, the Simples Nacional credit, the RS anticipation; the run confirmed with the
// server's keys, a second run and another company; and a bulk exits session committed with every
// register its writers staged.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RegistrosImportacaoTeste.h"
#include "core/uClasses_YK.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "import/writers/uImportacaoC195Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoC195Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class TItemObservacoesCaso : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TItemObservacoesCaso, TImportacaoItemLancamentoEntSai)

public:
  using TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(EhSaida(), false); }
};

// One product line of a note: nature, base, rate, ICMS, file code, Simples Nacional credit.
struct TLinhaNota {
  int Nat;
  const char* Base;
  const char* Aliquota;
  const char* ICMS;
  const char* Codigo;
  const char* CreditoSN = "-1";
};

class ImportacaoC195 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // One run's objects, as an NF-e import of entries wires them.
  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TOKA_EMP_TMOVPROENTMGR* P = nullptr;
  TOKA_EMP_TC195ENTMGR* O = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TItemObservacoesCaso* FItem = nullptr;
  TImportacaoMovProEnt* FProd = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FPlanos = nullptr;
  std::unique_ptr<TImportacaoC197Padrao> FC197;
  std::unique_ptr<TImportacaoC195Padrao> FC195;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', 3550308, 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT, BDANTICMS) VALUES (1102000, '1102', "
        "'FALSE', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT, BDANTICMS) VALUES (1403000, '1403', "
        "'FALSE', 'FALSE')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Plano', 0)");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (902, 'Arquivo', 0)");
    int wCodigo = 600;
    for (const char* c : {"SP10090721", "SC10000034", "SC10000099", "RS99993005", "RS99993006"})
      SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (" +
          std::to_string(++wCodigo) + ", '" + c + "', 'Ajuste', '2000-01-01')");
    for (int e : {1, 2})
      SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" + std::to_string(e) +
          ", 9, 202001, 1)");
  }

  // The company's exchange plan: an observation (C195) and an adjustment code (C197) for the lines
  // of series 1 (the notes' series: the adjustments get the code only through a filled filter).
  void PlanoObservacao(int prAgrupamento) {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltAmbos);
    m->SetSERIE("1");
    m->FieldByName("BDCODOBSC195").SetAsVariant(Variant("901"));
    m->FieldByName("BDCODAJUC197").SetAsVariant(Variant("601"));
    if (prAgrupamento) m->FieldByName("BDAGRUPC197").SetAsInteger(prAgrupamento);
    m->AtualizaQtdFiltro();
    m->Post();
  }

  void NovaExecucao(int prEmp) {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(P);
    O = TOKA_EMP_TC195ENTMGR::CreateMGR(FSessao, true, true);
    H->AddAggregateDAO(O);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FPlanos = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FSessao, false, false);
    FPlanos->SetDAOAcoesExistentes(prEmp, 202403, 0, nullptr, tltAmbos, 0);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TItemObservacoesCaso(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FProd = new TImportacaoMovProEnt(FSessao);
    FProd->SetDAOMovProd(P);
    FProd->SetImportacaoItemPadrao(FItem);
    FProd->SetDAOAcoesTroca(FPlanos);
    FC197 = std::make_unique<TImportacaoC197Padrao>(FSessao);
    FC197->SetDAOAcoesTroca(FPlanos);
    FC197->SetDaoItem(I);
    FC195 = std::make_unique<TImportacaoC195Padrao>(FSessao);
    FC195->SetDaoC195(O);
    FC195->SetImportacaoItemEntrada(I);
    FC195->SetDaoItem(I);
    FC195->SetDaoLancPadrao(H);
    FC195->SetDaoMovPro(P);
    FC195->SetImportacaoMovPro(FProd);
    FC195->SetImportacaoC197(FC197.get());
    FC195->SetDAOAcoesTroca(FPlanos);
    auto* wObs = TObservacaoMGR::CreateMgr(FSessao, false, false, true);
    FC195->SetObservacaoDAO(wObs);
    O->SetDAOObservacao(wObs);
  }

  void FimExecucao() {
    FC195.reset();
    FC197.reset();
    delete FSessao;
    FSessao = nullptr;
  }

  // The note's header (issued prEmissao, entered prEntrada) and its lines through the writers.
  int Nota(int prEmp, int prNumero, const std::vector<TLinhaNota>& prLinhas, TDateTime prEmissao = TDateTime(),
           TDateTime prEntrada = TDateTime()) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(prEmissao.Value > 0 ? prEmissao : EncodeDate(2024, 3, 5));
    if (prEntrada.Value > 0) FCab->SetDataEntradaEntLay(prEntrada);
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    const int k = FCab->GetChaveLancamento();
    H->Post();
    for (const TLinhaNota& l : prLinhas) {
      FProd->InicializaVariaveis();
      FProd->SetOrigemProduto(topEntrada);
      FProd->SetCodEmpLay(prEmp);
      FProd->SetChaveLay(k);
      FProd->SetCodNatLay(l.Nat);
      FProd->SetVlrItemLay(M(l.Base));
      FProd->SetQtdItemLay(1);
      FProd->SetBCICMSLay(M(l.Base));
      FProd->SetAliqICMSLay(M(l.Aliquota));
      FProd->SetVlrICMSLay(M(l.ICMS));
      FProd->SetCodProdArqLay(l.Codigo);
      FProd->SetVLRCREDICMSSN(M(l.CreditoSN));
      FProd->SetRegistro(true, true, false);
    }
    return k;
  }

  // An observation of the note as another part of the import wrote it, with one adjustment.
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
    teste::ConfirmaRegistros(H, {O, O->GetDAOOutrasObrigacoesTributaveis(), O->GetDAOVINCC197()});
    teste::ConfereLivrosRegistros(FBanco.Conexao());
  }
  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  // The stored observations (order|code|origin) and adjustments (observation order|order|code
  // id|base|rate|ICMS) of the company's note of that number.
  std::vector<std::string> Observacoes(int prEmp, int prNumero) {
    return Linhas("select o.BDORDEMOBS, o.BDCODOBS, o.BDCODTIPO from OKA_EMP_TC195ENT o join OKA_EMP_TMOVENT h on "
                  "h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE where h.BDCODEMP = " + std::to_string(prEmp) +
                  " and h.BDNUMDOCINI = '" + std::to_string(prNumero) + "'");
  }
  std::vector<std::string> Ajustes(int prEmp, int prNumero) {
    return Linhas("select a.BDORDEMOBS, a.BDORDEMOUTOBR, a.BDCODAJU, a.BDBICMS, a.BDALIQICMS, a.BDVLRICMS from "
                  "OKA_EMP_TC197ENT a join OKA_EMP_TMOVENT h on h.BDCODEMP = a.BDCODEMP and h.BDCHAVE = a.BDCHAVE "
                  "where h.BDCODEMP = " + std::to_string(prEmp) + " and h.BDNUMDOCINI = '" +
                  std::to_string(prNumero) + "'");
  }
};

// Plans that carry C195 data: the note's observations of origins 100, 103 and 160 give way with
// their adjustments, those of 142 and 147 stay, and one observation of origin 144 is written after
// the highest order left, with one adjustment per line (grouping by product: they stay 1, 2, 3). A file
// line through this importer is of origin 100 and the same plans turn it into 144. In a run, a
// second run and another company.
TEST_F(ImportacaoC195, PlansObservationReplacesTheFilesAndKeepsTheAutomaticOnes) {
  PlanoObservacao(0);
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      SCOPED_TRACE("run " + std::to_string(wRun) + " company " + std::to_string(wEmp));
      NovaExecucao(wEmp);
      const int wNumero = 100 + wRun;
      const int k = Nota(wEmp, wNumero,
                         {{1102000, "100", "18", "18", "A"}, {1102000, "50", "18", "9", "B"},
                          {1102000, "10", "12", "1.2", "C"}});
      int wOrdem = 0;
      for (int t : {100, 103, 142, 147, 160}) ObservacaoExistente(wEmp, k, ++wOrdem, t);
      FC195->LancaNovoRegistro(false, false, false, false);
      // A file line of the same note through an importer other than the SPED file importer.
      FC195->InicializaVariaveis();
      FC195->SetCODEMP_Lay(wEmp);
      FC195->SetCHAVE_Lay(k);
      FC195->SetORDEMOBS_Lay(9);
      FC195->SetDESCCOMPL_Lay("Texto do arquivo");
      FC195->SetRegistro(false, false);
      EXPECT_EQ(O->FN("BDCODTIPO").AsInteger(), 144);  // the plans matched it
      EXPECT_EQ(O->FN("BDCODOBS").AsInteger(), 901);
      Confirma();
      EXPECT_EQ(Observacoes(wEmp, wNumero),
                (std::vector<std::string>{"3|902|142", "4|902|147", "5|901|144", "9|901|144"}));
      EXPECT_EQ(Ajustes(wEmp, wNumero), (std::vector<std::string>{"3|1|-|-|-|1", "4|1|-|-|-|1", "5|1|601|100|18|18",
                                                                  "5|2|601|50|18|9", "5|3|601|10|12|1,2"}));
      FimExecucao();
    }
}

// Under a grouping setting not 0 the adjustments of one rate become one summed row without product
// (and one link row); without plan data nothing is written or removed.
TEST_F(ImportacaoC195, GroupedByRateOrNoPlanData) {
  PlanoObservacao(1);
  NovaExecucao(1);
  Nota(1, 200, {{1102000, "100", "18", "18", "A"}, {1102000, "50", "18", "9", "B"}, {1102000, "10", "12", "1.2", "C"}});
  FC195->LancaNovoRegistro(false, false, false, false);
  Confirma();
  EXPECT_EQ(Observacoes(1, 200), (std::vector<std::string>{"1|901|144"}));
  const auto wAjustes = Ajustes(1, 200);
  ASSERT_EQ(wAjustes.size(), 2u);
  EXPECT_EQ(wAjustes[0].substr(wAjustes[0].find('|', 2) + 1), "601|150|18|27");
  EXPECT_EQ(wAjustes[1].substr(wAjustes[1].find('|', 2) + 1), "601|10|12|1,2");
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC197ENT where BDCODPROD is not null"),
            (std::vector<std::string>{"0"}));
  FimExecucao();
  // Company 2 has no plan row that carries C195 data.
  SQL("delete from OKA_EMP_TPLANOTROCA where BDCODEMP = 2");
  NovaExecucao(2);
  const int k = Nota(2, 201, {{1102000, "100", "18", "18", "A"}});
  ObservacaoExistente(2, k, 1, 100);
  FC195->LancaNovoRegistro(false, false, false, false);
  Confirma();
  EXPECT_EQ(Observacoes(2, 201), (std::vector<std::string>{"1|902|100"}));
  // The consolidation still ran: the row is written again with its amounts, 0 where none.
  EXPECT_EQ(Ajustes(2, 201), (std::vector<std::string>{"1|1|-|0|0|1"}));
  FimExecucao();
}

// The Simples Nacional credit of a company of Santa Catarina: one observation of origin 100 with one
// adjustment summing the lines' credits, at the order of the last credited line, under the code of
// the issue month; the lines keep their credit.
TEST_F(ImportacaoC195, SimplesNacionalCreditOfSantaCatarinaByIssueMonth) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  const struct {
    TDateTime Emissao;
    int Numero;
    const char* Codigo;
  } cCasos[] = {{EncodeDate(2022, 4, 30), 300, "602"}, {EncodeDate(2022, 5, 2), 301, "603"}};
  for (const auto& c : cCasos) {
    NovaExecucao(1);
    const int k = Nota(1, c.Numero,
                       {{1102000, "100", "0", "0", "A", "10"}, {1102000, "50", "0", "0", "B", "0"},
                        {1102000, "10", "0", "0", "C", "5.50"}},
                       c.Emissao);
    ObservacaoExistente(1, k, 1, 103);
    FC195->LancaRegistroUF("SC");
    Confirma();
    const auto wObs = Observacoes(1, c.Numero);
    ASSERT_EQ(wObs.size(), 1u) << c.Numero;
    EXPECT_EQ(wObs[0].substr(wObs[0].rfind('|')), "|100") << c.Numero;
    EXPECT_EQ(Ajustes(1, c.Numero), (std::vector<std::string>{"1|2|" + std::string(c.Codigo) + "|-|-|15,5"}))
        << c.Numero;
    FimExecucao();
  }
  EXPECT_EQ(Linhas("select p.BDVLRCREDICMSSN from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT h on h.BDCODEMP = "
                   "p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where h.BDNUMDOCINI = '300'"),
            (std::vector<std::string>{"0", "10", "5,5"}));
}

// The RS anticipation from the import anticipation rows: one observation of origin 160, one
// adjustment per line that has a row, under the code of the entry month against the issue month;
// only the note's own observations of another origin stop it.
TEST_F(ImportacaoC195, AnticipationOfRioGrandeDoSulByEntryMonth) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  const struct {
    TDateTime Entrada;
    int Numero;
    const char* Codigo;
  } cCasos[] = {{EncodeDate(2023, 7, 3), 400, "604"}, {EncodeDate(2023, 6, 30), 401, "605"}};
  for (const auto& c : cCasos) {
    NovaExecucao(1);
    auto* A = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(A);
    FC195->SetImportacaoAntecipacaoImp(A);
    const int k = Nota(1, c.Numero, {{1102000, "100", "12", "12", "A"}, {1102000, "50", "7", "3.5", "B"}},
                       EncodeDate(2023, 6, 20), c.Entrada);
    A->Append();
    A->FN("BDCODEMP").SetAsInteger(1);
    A->FN("BDCHAVE").SetAsInteger(k);
    A->FN("BDORDEM").SetAsInteger(1);
    A->FN("BDORDEMANT").SetAsInteger(1);
    A->FN("BDVLRMERC").SetAsCurrency(M("100"));
    A->FN("BDALIQORIGEM").SetAsCurrency(M("12"));
    A->FN("BDIMPRECOLHER").SetAsCurrency(M("6"));
    A->Post();
    // Another note of the run holding an observation of another origin does not stop this one's.
    const int wOutra = Nota(1, c.Numero + 50, {{1102000, "100", "12", "12", "A"}}, EncodeDate(2023, 6, 20), c.Entrada);
    ObservacaoExistente(1, wOutra, 1, 100);
    A->Append();
    for (auto [f, v] : {std::pair{"BDCODEMP", 1}, std::pair{"BDCHAVE", wOutra}, std::pair{"BDORDEM", 1},
                        std::pair{"BDORDEMANT", 1}})
      A->FN(f).SetAsInteger(v);
    A->FN("BDVLRMERC").SetAsCurrency(M("100"));
    A->FN("BDALIQORIGEM").SetAsCurrency(M("12"));
    A->FN("BDIMPRECOLHER").SetAsCurrency(M("6"));
    A->Post();
    FC195->LancaRegistroAntecipacao("RS");
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
    FC195->LancaRegistroAntecipacao("RS");
    FC195->LancaRegistroAntecipacao("SC");  // another state: nothing
    teste::ConfirmaRegistros(H, {O, O->GetDAOOutrasObrigacoesTributaveis(), A});
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    // The note with an observation of its own of another origin keeps it and gets no anticipation.
    EXPECT_EQ(Observacoes(1, c.Numero + 50), (std::vector<std::string>{"1|902|100"}));
    const auto wObs = Observacoes(1, c.Numero);
    ASSERT_EQ(wObs.size(), 1u) << c.Numero;
    EXPECT_EQ(wObs[0].substr(wObs[0].rfind('|')), "|160") << c.Numero;
    EXPECT_EQ(Ajustes(1, c.Numero), (std::vector<std::string>{"1|1|" + std::string(c.Codigo) + "|100|12|6"}))
        << c.Numero;
    FimExecucao();
  }
}

// The Paraná rows: each line of a nature with anticipation gets base × (destination − origin) / 100,
// and the last adjustment takes what the entry's total asks beyond the sum (10.00 + 20.00 against
// 30.01 gives 20.01).
TEST_F(ImportacaoC195, ParanaAnticipationLastAdjustmentReachesTheTotal) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  NovaExecucao(1);
  auto* A = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(I, true, true, true);
  I->AddAggregateDAO(A);
  auto* wPR = new TImportacaoAntecipacaoPR(FSessao);
  wPR->SetDAOAntecipacao(A);
  FC195->SetImportacaoAntecipacaoPR(wPR);
  FC195->SetImpItemLancEntrada(FItem);
  const int k = Nota(1, 500,
                     {{1102000, "100", "7", "7", "A"}, {1403000, "80", "7", "5.6", "X"},
                      {1102000, "200", "12", "24", "B"}},
                     EncodeDate(2023, 6, 20), EncodeDate(2023, 6, 21));
  int wOrdem = 0;
  for (auto [o, d, v] : {std::tuple{"7", "17", "10"}, std::tuple{"12", "22", "20.01"}}) {
    A->Append();
    A->FN("BDCODEMP").SetAsInteger(1);
    A->FN("BDCHAVE").SetAsInteger(k);
    A->FN("BDORDEM").SetAsInteger(1);
    A->FN("BDORDEMANT").SetAsInteger(++wOrdem);
    A->FN("BDALIQORIGEM").SetAsCurrency(M(o));
    A->FN("BDALIQDESTINO").SetAsCurrency(M(d));
    A->FN("BDVLRANT").SetAsCurrency(M(v));
    A->Post();
  }
  FC195->LancaRegistroAntecipacao("RS");
  teste::ConfirmaRegistros(H, {O, O->GetDAOOutrasObrigacoesTributaveis(), A});
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  EXPECT_EQ(Ajustes(1, 500),
            (std::vector<std::string>{"1|1|605|100|7|10", "1|2|605|200|12|20,01"}));
  FimExecucao();
}

// A file line without matching plans keeps the file's origin: 103 when the observation manager
// belongs to the SPED file importer, 100 otherwise; the code of the file goes through the
// observations registry and the text as it stands.
TEST_F(ImportacaoC195, FileLineOriginBySpedImporterOrAnother) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  for (bool wSped : {true, false}) {
    SCOPED_TRACE(wSped ? "SPED" : "other");
    NovaExecucao(1);
    if (wSped) {
      auto* wImportador = new TImportacaoSpedMGR(FSessao);
      H->RemoveAggregateDAO(O);
      O = TOKA_EMP_TC195ENTMGR::CreateMGR(wImportador, true, true);
      H->AddAggregateDAO(O);
      FC195->SetDaoC195(O);
    }
    const int k = Nota(1, wSped ? 800 : 801, {{1102000, "100", "18", "18", "A"}});
    FC195->InicializaVariaveis();
    FC195->SetCODEMP_Lay(1);
    FC195->SetCHAVE_Lay(k);
    FC195->SetORDEMOBS_Lay(1);
    FC195->SetDESCCOMPL_Lay("Texto d'água");
    FC195->SetRegistro(false, false);
    Confirma();
    EXPECT_EQ(Linhas("select o.BDCODTIPO, o.BDDESCCOMPL from OKA_EMP_TC195ENT o join OKA_EMP_TMOVENT h on h.BDCODEMP "
                     "= o.BDCODEMP and h.BDCHAVE = o.BDCHAVE where h.BDNUMDOCINI = '" +
                     std::to_string(wSped ? 800 : 801) + "'"),
              (std::vector<std::string>{std::string(wSped ? "103" : "100") + "|Texto d'água"}));
    FimExecucao();
  }
}

// C595 observations of one note with the same code merge into the first; their adjustments move
// under it at free orders, and those of one code and rate become one summed adjustment. An
// observation of another code keeps its own.
TEST_F(ImportacaoC195, RepeatedC595ObservationsMergeWithTheirAdjustments) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  NovaExecucao(1);
  FC195->SetDAOAcoesTroca(nullptr);
  O->SetTipoOperacao(tpC595C597);
  const int k = Nota(1, 700, {{1102000, "100", "18", "18", "A"}});
  auto* J = O->GetDAOOutrasObrigacoesTributaveis();
  struct {
    int Ordem;
    int Codigo;
    std::vector<std::tuple<int, const char*, const char*, const char*>> Ajustes;  // order, rate, base, ICMS
  } const cObservacoes[] = {{1, 902, {{1, "18", "100", "18"}}},
                            {2, 902, {{1, "18", "50", "9"}, {2, "12", "10", "1.2"}}},
                            {3, 901, {{1, "18", "20", "3.6"}}}};
  for (const auto& c : cObservacoes) {
    O->Append();
    O->FN("BDCODEMP").SetAsInteger(1);
    O->FN("BDCHAVE").SetAsInteger(k);
    O->SetORDEMOBS(c.Ordem);
    O->FN("BDCODOBS").SetAsInteger(c.Codigo);
    O->FN("BDCODTIPO").SetAsInteger(100);
    O->FN("BDTIPOOPERACAO").SetAsString("C595");
    O->Post();
    for (auto [o, a, b, v] : c.Ajustes) {
      J->Append();
      for (auto [f, x] : {std::pair{"BDCODEMP", 1}, std::pair{"BDCHAVE", k}, std::pair{"BDORDEMOBS", c.Ordem},
                          std::pair{"BDORDEMOUTOBR", o}, std::pair{"BDCODAJU", 601}})
        J->FN(f).SetAsInteger(x);
      J->FN("BDALIQICMS").SetAsCurrency(M(a));
      J->FN("BDBICMS").SetAsCurrency(M(b));
      J->FN("BDVLRICMS").SetAsCurrency(M(v));
      J->Post();
    }
  }
  FC195->AgruparC595();
  Confirma();
  EXPECT_EQ(Observacoes(1, 700), (std::vector<std::string>{"1|902|100", "3|901|100"}));
  EXPECT_EQ(Ajustes(1, 700), (std::vector<std::string>{"1|1|601|150|18|27", "1|3|601|10|12|1,2", "3|1|601|20|18|3,6"}));
  FimExecucao();
}

// A bulk exits session: the header, its complementary information (C110) with a referenced
// document (C113), its analytic row (C190) and an observation (C195) with its adjustment (C197),
// each staged by its writer or manager, all reach their tables under the exit's final key when the
// session is written; twice, for two companies.
TEST_F(ImportacaoC195, BulkExitsSessionCommitsEveryStagedRegister) {
  SQL("delete from OKA_EMP_TPLANOTROCA");
  SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'NF-e')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* S = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
    S->SetSessaoImp(S->GetSessaoHugeFile());
    const int wSess = S->GetSessaoImp();
    auto* IC = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(wSessao, false, false, true, true);
    auto* D = IC->GetDAODocumentoFiscal();
    auto* C190 = TOKA_EMP_TC190SAIMGR::CreateMgr(wSessao, false, true, true);
    auto* OS = TOKA_EMP_TC195SAIMGR::CreateMGR(wSessao, false, true, true);
    auto* JS = OS->GetDAOOutrasObrigacoesTributaveis();
    for (TDAOFactory* d : std::vector<TDAOFactory*>{IC, D, C190, OS, JS}) d->SetSessaoImp(wSess);
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(S);
    TImportacaoC113Sai c113(wSessao);
    c113.SetDAOC113(D);
    TImportacaoC197Padrao c197(wSessao);
    TImportacaoC195Padrao c195(wSessao);
    c195.SetDaoC195(OS);
    for (int wEmp : {1, 2}) {
      // The header takes its key of the server before its registers are staged.
      teste::NotaRegistros(w, wEmp, 600 + wRun);
      const int k = TLancamentoSaidaMGR::GetChaveLancamento(wEmp, 0, 1);
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(S, k);
      IC->Append();
      IC->FN("BDCODEMP").SetAsInteger(wEmp);
      IC->FN("BDCHAVE").SetAsInteger(k);
      IC->FN("BDORDEMIC").SetAsInteger(1);
      IC->FN("BDDESCCOMPIC").SetAsString("Informação");
      IC->SetSESSAO(wSess);
      IC->Post();
      c113.InicializaVariaveis();
      c113.SetCODEMP_Lay(wEmp);
      c113.SetCHAVE_Lay(k);
      c113.SetORDEMIC_Lay(1);
      c113.SetORDEMDOCFREF_Lay(1);
      c113.SetCHAVENFE_Lay("35240312345678000190550010000001231000001234");
      c113.SetRegistro();
      C190->Append();
      for (auto [f, v] : {std::pair{"BDCODEMP", wEmp}, std::pair{"BDCHAVE", k}, std::pair{"BDORDEM", 1},
                          std::pair{"BDCODIGO", 1}})
        C190->FN(f).SetAsInteger(v);
      C190->FN("BDVLRBCICMS").SetAsCurrency(M("100"));
      C190->SetSESSAO(wSess);
      C190->Post();
      c195.InicializaVariaveis();
      c195.SetCODEMP_Lay(wEmp);
      c195.SetCHAVE_Lay(k);
      c195.SetORDEMOBS_Lay(1);
      c195.SetDESCCOMPL_Lay("Observação");
      c195.SetRegistro(false, false);
      c197.InicializaVariaveis();
      c197.SetDAOC197(JS);
      c197.SetDAOC195(OS);
      c197.SetCODEMP_Lay(wEmp);
      c197.SetCHAVE_Lay(k);
      c197.SetORDEMOBS_Lay(1);
      c197.SetORDEMOUTOBR_Lay(1);
      c197.SetCODAJUPAD_Lay("SP10090721");
      c197.SetVLRICMS_Lay(M("3"));
      c197.SetRegistro(true);
    }
    for (TDAOFactory* d : std::vector<TDAOFactory*>{S, IC, D, C190, OS, JS}) d->CommitRetanning();
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    const std::string wNota = "'" + std::to_string(600 + wRun) + "'";
    auto wGuardado = [&](const char* prTabela, const char* prColuna) {
      return Linhas(std::string("select t.BDCODEMP, t.") + prColuna + " from " + prTabela +
                    " t join OKA_EMP_TMOVSAI h on h.BDCODEMP = t.BDCODEMP and h.BDCHAVE = t.BDCHAVE where "
                    "h.BDNUMDOCINI = " + wNota);
    };
    EXPECT_EQ(wGuardado("OKA_EMP_TMOVSAIINFCOM", "BDDESCCOMPIC"), (std::vector<std::string>{"1|Informação", "2|Informação"}));
    EXPECT_EQ(wGuardado("OKA_EMP_TMOVSAIDOCFREF", "BDORDEMDOCFREF"), (std::vector<std::string>{"1|1", "2|1"}));
    EXPECT_EQ(wGuardado("OKA_EMP_TC190SAI", "BDVLRBCICMS"), (std::vector<std::string>{"1|100", "2|100"}));
    EXPECT_EQ(wGuardado("OKA_EMP_TC195SAI", "BDCODTIPO"), (std::vector<std::string>{"1|100", "2|100"}));
    EXPECT_EQ(wGuardado("OKA_EMP_TC197SAI", "BDVLRICMS"), (std::vector<std::string>{"1|3", "2|3"}));
    // Nothing stays staged.
    for (const char* t : {"TMP_OKA_EMP_TMOVSAIINFCOM_TEMP", "TMP_OKA_EMP_TMOVSAIDOCFREF_TEMP", "TMP_OKA_EMP_TC190SAI_TEMP"})
      EXPECT_EQ(Linhas(std::string("select count(*) from ") + t + " where BDSESSAO = " + std::to_string(wSess)),
                (std::vector<std::string>{"0"}))
          << t;
    delete wSessao;
  }
}

}  // namespace ImportacaoC195Test_
