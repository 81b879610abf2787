// The NF3e and NFCom complements driven as the NF-e import drives them: the note's header by the
// header writer, each product line by the product-line writer (with its item line), then for the
// line the complements from the note's elements, the products dataset row and the line written; the
// run confirmed with the server's keys, another note of the same run, another company; the rules
// the importer applies itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uComplementosNF3eNFCom.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "import/writers/uImportacaoC195Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovItemC590.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ComplementosNF3eNFComTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class TItemComplementosCaso : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TItemComplementosCaso, TImportacaoItemLancamentoEntSai)

public:
  using TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(EhSaida(), false); }
};

// One line of an NF3e: classification, value, ICMS CST/base/rate, PIS base/rate/value, returned.
struct TLinhaEnergia {
  const char* Classe;
  const char* Valor;
  const char* CST;
  const char* BaseICMS;
  const char* PISBase;
  const char* PISAliq;
  const char* PIS;
  bool Devolvido = false;
};

std::string NotaNF3e(const std::string& prExtra) {
  return "<NF3e xmlns=\"http://www.portalfiscal.inf.br/nf3e\"><infNF3e><ide><mod>66</mod><cMunFG>3550308</cMunFG>"
         "<finNF3e>1</finNF3e></ide><dest><indIEDest>9</indIEDest></dest>" + prExtra + "</infNF3e></NF3e>";
}

class ComplementosNF3eNFCom : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', 3550308, 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Distribuidora', "
        "'12.345.678/0001-90', 3550308)");
    for (const char* m : {"62", "66"})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT, BDANTICMS) VALUES (1253000, '1253', "
        "'FALSE', 'FALSE')");
    // The ICMS, PIS and COFINS CSTs are the official tables': "000" 1, "020" 3; "01" 1, "50" 50.
    SQL("INSERT INTO OKA_BASE_TTABTIPOCLI (BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP) VALUES (113, 66, '13')");
    SQL("INSERT INTO OKA_BASE_TTABTIPOCLI (BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP) VALUES (121, 66, '21')");
    SQL("INSERT INTO OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) VALUES (5000101, "
        "'Devolução', 66)");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (902, 'Nota', 0)");
  }

  // The products dataset of the import (its own columns) holding one row.
  std::unique_ptr<TXMLImportNFe> FImportador;
  TClientDataSet& Produto(const TLinhaEnergia& l) {
    if (!FImportador) {
      FImportador = std::make_unique<TXMLImportNFe>(nullptr);
      FImportador->CriaDataSets();
      FImportador->CriaCDSProduto();
    }
    TClientDataSet& p = *FImportador->GetCDSProdutos();
    TXMLImportNFe::LimpaCDS(&p);
    p.Append();
    p.SetValue("BDCCLASS", Variant(M(l.Classe)));
    p.SetValue("BDINDDEVOLUCAO", Variant(l.Devolvido ? M("1") : M("0")));
    p.SetValue("BDINDSEMCST", Variant(0));
    p.SetValue("bdVLRPROD", Variant(M(l.Valor)));
    p.SetValue("bdCFOP", Variant(std::string("1253000")));
    p.SetValue("bdICMSCST", Variant(std::string(l.CST)));
    p.SetValue("bdBASEICMS", Variant(M(l.BaseICMS)));
    p.SetValue("bdALIQICMS", Variant(M("18")));
    p.SetValue("bdVLRICMS", Variant(M(l.BaseICMS) * M("0.18")));
    p.SetValue("bdVLRFCP", Variant(M("0")));
    for (const char* c : {"bdBASEPIS", "bdBASECOFINS"}) p.SetValue(c, Variant(M(l.PISBase)));
    for (const char* c : {"bdALIQPIS", "bdALIQCOFINS"}) p.SetValue(c, Variant(M(l.PISAliq)));
    for (const char* c : {"bdVLRPIS", "bdVLRCOFINS"}) p.SetValue(c, Variant(M(l.PIS)));
    p.Post();
    return p;
  }
};

// NF3e entries: the C500 row takes the first positive PIS/COFINS rate (0, 1.65, 1.65 give 1.65, not
// 3.30) and the sums of bases and values; a returned line lowers them; the next NF3e of the run gets
// its own first rate. The C590 rows: CST "20" with value − base as non-taxed amount, "00" lines of
// one rate summed. After an NF3e's lines its repeated C595 observations merge into one. An NFCom of
// the run: D500 by the same rule, D590 rows likewise. Two companies, the run confirmed, ledger and
// orphan checks.
TEST_F(ComplementosNF3eNFCom, EntryDocumentsTakeTheFirstRateAndAnAnalyticRowPerLine) {
  auto* wSessao = new TComponent(FDono.get());
  auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
  H->AddAggregateDAO(I);
  auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
  I->AddAggregateDAO(P);
  auto* C500 = TOKA_EMP_TC500ENTDBMGR::CreateMgr(wSessao, true, true);
  auto* C590 = TOKA_EMP_TC590TOTENTMGR::CreateMGR(wSessao, true, true);
  auto* D500 = TOKA_EMP_TD500ENTDBMGR::CreateMgr(wSessao, true, true);
  auto* D590 = TOKA_EMP_TD590TOTENTMGR::CreateMGR(wSessao, true, true);
  auto* C595 = TOKA_EMP_TC195ENTMGR::CreateMGR(wSessao, true, true);
  C595->SetTipoOperacao(tpC595C597);
  H->AddAggregateDAO({C500, C590, D500, D590, C595});
  TImportacaoC195Padrao c195(wSessao);
  c195.SetImportacaoItemEntrada(I);
  TImportacaoC197Padrao c197(wSessao);
  auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
  N->CommandText("select * from OKA_BASE_TNATOP");
  I->SetDAONaturezaOperacao(N);
  auto* wCab = new TImportacaoLancamentoEntrada(wSessao);
  wCab->SetDAOLancamento(H);
  auto* wItem = new TItemComplementosCaso(wSessao);
  wItem->SetDAOItem(I);
  wItem->SetDAOLancPadrao(H);
  auto* wProd = new TImportacaoMovProEnt(wSessao);
  wProd->SetDAOMovProd(P);
  wProd->SetImportacaoItemPadrao(wItem);
  TImportacaoC500Ent c500(wSessao);
  c500.SetDAOC500(C500);
  c500.SetDAOLancPadrao(H);
  TImportacaoMovItemEntC590 c590(wSessao);
  c590.SetDAOC590(C590);
  c590.SetImportacaoMovItemEnt(wItem);
  TImportacaoD500Ent d500(wSessao);
  d500.SetDAOD500(D500);
  d500.SetDAOLancPadrao(H);
  TImportacaoMovItemEntD590 d590(wSessao);
  d590.SetDAOD590(D590);
  d590.SetImportacaoMovItemEnt(wItem);
  TComplementosNF3eNFCom wComp(wSessao);
  wComp.SetC500(&c500, nullptr);
  wComp.SetC590(&c590);
  wComp.SetD500(&d500, nullptr);
  wComp.SetD590(&d590);
  const struct {
    int Numero;
    std::vector<TLinhaEnergia> Linhas;
    const char* Modelo = "66";
  } cNotas[] = {
      {500,
       {{"0600101", "100", "20", "80", "100", "0", "0"},
        {"0600101", "200", "00", "200", "200", "1.65", "3.30"},
        {"0600101", "50", "00", "50", "50", "1.65", "0.83"},
        {"0600101", "10", "00", "10", "10", "1.65", "0.17", true}}},
      {501, {{"0600101", "40", "00", "40", "40", "0.65", "0.26"}}},
      // An NFCom of the same run: its D500 row by the same rate rule, its D590 rows.
      {502,
       {{"0100101", "100", "20", "80", "100", "0", "0"},
        {"0100101", "200", "00", "200", "200", "1.65", "3.30"},
        {"0100101", "50", "00", "50", "50", "1.65", "0.83"}},
       "62"},
  };
  TXMLX_Doc wDoc;
  wDoc.LoadFromText(NotaNF3e(""));
  const TXMLX_Node* wRaiz = wDoc.GetListNodes("infNF3e")[0];
  TXMLX_Doc wDocCom;
  wDocCom.LoadFromText("<NFCom><infNFCom><ide><mod>62</mod><finNFCom>0</finNFCom></ide></infNFCom></NFCom>");
  const TXMLX_Node* wRaizCom = wDocCom.GetListNodes("infNFCom")[0];
  for (int wEmp : {1, 2})
    for (const auto& n : cNotas) {
      const int k = teste::NotaRegistros(wCab, wEmp, n.Numero);
      H->Post();
      const bool wNFCom = std::string(n.Modelo) == "62";
      wComp.IniciaDocumento(wNFCom ? wRaizCom : wRaiz, wEmp, k, n.Modelo);
      for (const TLinhaEnergia& l : n.Linhas) {
        wProd->InicializaVariaveis();
        wProd->SetOrigemProduto(topEntrada);
        wProd->SetCodEmpLay(wEmp);
        wProd->SetChaveLay(k);
        wProd->SetCodNatLay(1253000);
        wProd->SetVlrItemLay(M(l.Valor));
        wProd->SetQtdItemLay(1);
        wProd->SetCSTPISLay("50");
        wProd->SetBCPISLay(M(l.PISBase));
        wProd->SetAliqPISLay(M(l.PISAliq));
        wProd->SetVlrPISLay(M(l.PIS));
        wProd->SetBCCofinsLay(M(l.PISBase));
        wProd->SetAliqCofinsLay(M(l.PISAliq));
        wProd->SetVlrCofinsLay(M(l.PIS));
        wProd->SetRegistro(true, true, false);
        wComp.SetDadosC500(Produto(l), *P, true);
        wComp.SetDadosD600(Produto(l), *P, true);
      }
      if (!TComplementosNF3eNFCom::ModeloComC595(n.Modelo, "")) continue;
      // Two observations of one code the run staged for the NF3e (each with an adjustment): merged.
      for (int o : {1, 2}) {
        C595->Append();
        for (auto [c, v] : {std::pair{"BDCODEMP", wEmp}, std::pair{"BDCHAVE", k}, std::pair{"BDORDEMOBS", o},
                            std::pair{"BDCODOBS", 902}, std::pair{"BDCODTIPO", 100}})
          C595->FN(c).SetAsInteger(v);
        C595->FN("BDTIPOOPERACAO").SetAsString("C595");
        C595->Post();
        auto* J = C595->GetDAOOutrasObrigacoesTributaveis();
        J->Append();
        for (auto [c, v] : {std::pair{"BDCODEMP", wEmp}, std::pair{"BDCHAVE", k}, std::pair{"BDORDEMOBS", o},
                            std::pair{"BDORDEMOUTOBR", 1}})
          J->FN(c).SetAsInteger(v);
        J->FN("BDALIQICMS").SetAsCurrency(M("18"));
        J->FN("BDBICMS").SetAsCurrency(M("100"));
        J->FN("BDVLRICMS").SetAsCurrency(M("18"));
        J->Post();
      }
      ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(k)}));
      TComplementosNF3eNFCom::SetDadosC595(c195, c197, C595, P, wProd, I, true);
    }
  teste::ConfirmaRegistros(H, {C500, C590, D500, D590, C595, C595->GetDAOOutrasObrigacoesTributaveis()});
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  const auto wC500 = teste::LinhasRegistros(
      FBanco.Conexao(), "select m.BDCODEMP, m.BDNUMDOCINI, c.BDALIQ_PIS, c.BDVL_BC_PIS, c.BDVLRPIS, c.BDVLRCONSFOR "
                        "from OKA_EMP_TC500ENT c join OKA_EMP_TMOVENT m on (m.BDCODEMP = c.BDCODEMP "
                        "and m.BDCHAVE = c.BDCHAVE)");
  // PIS 0 + 3.30 + 0.83, less the returned line's 0.17.
  EXPECT_EQ(wC500, (std::vector<std::string>{"1|500|1,65|340|3,96|350", "1|501|0,65|40|0,26|40",
                                             "2|500|1,65|340|3,96|350", "2|501|0,65|40|0,26|40"}));
  const auto wC590 = teste::LinhasRegistros(
      FBanco.Conexao(), "select m.BDCODEMP, m.BDNUMDOCINI, c.BDCODCSTICMS, c.BDVLROPERACAO, c.BDBCICMS, "
                        "c.BDVLRNTRIBICMS from OKA_EMP_TC590TOTENT c join OKA_EMP_TMOVENT m on (m.BDCODEMP = "
                        "c.BDCODEMP and m.BDCHAVE = c.BDCHAVE) where m.BDNUMDOCINI = '500'");
  EXPECT_EQ(wC590, (std::vector<std::string>{"1|500|1|240|240|0", "1|500|3|100|80|20", "2|500|1|240|240|0",
                                             "2|500|3|100|80|20"}));
  // Each NF3e keeps one C595 observation with one summed adjustment; the NFCom none.
  EXPECT_EQ(teste::LinhasRegistros(FBanco.Conexao(),
                                   "select m.BDCODEMP, m.BDNUMDOCINI, o.BDORDEMOBS, o.BDCODOBS, (select sum(a.BDBICMS) "
                                   "from OKA_EMP_TC197ENT a where a.BDCODEMP = o.BDCODEMP and a.BDCHAVE = o.BDCHAVE "
                                   "and a.BDORDEMOBS = o.BDORDEMOBS) from OKA_EMP_TC195ENT o join OKA_EMP_TMOVENT m "
                                   "on (m.BDCODEMP = o.BDCODEMP and m.BDCHAVE = o.BDCHAVE)"),
            (std::vector<std::string>{"1|500|1|902|200", "1|501|1|902|200", "2|500|1|902|200", "2|501|1|902|200"}));
  // The NFCom: no C500; its D500 with the first rate; the D590 rows of its lines (CST "20": value − base).
  EXPECT_EQ(teste::LinhasRegistros(FBanco.Conexao(),
                                   "select m.BDCODEMP, m.BDNUMDOCINI, c.BDALIQ_PIS, c.BDVL_BC_PIS, c.BDVLRPIS from "
                                   "OKA_EMP_TD500ENT c join OKA_EMP_TMOVENT m on (m.BDCODEMP = c.BDCODEMP and "
                                   "m.BDCHAVE = c.BDCHAVE)"),
            (std::vector<std::string>{"1|502|1,65|350|4,13", "2|502|1,65|350|4,13"}));
  EXPECT_EQ(teste::LinhasRegistros(FBanco.Conexao(),
                                   "select m.BDCODEMP, c.BDCODCSTICMS, c.BDVLROPERACAO, c.BDVLRNTRIBICMS from "
                                   "OKA_EMP_TD590TOTENT c join OKA_EMP_TMOVENT m on (m.BDCODEMP = c.BDCODEMP and "
                                   "m.BDCHAVE = c.BDCHAVE)"),
            (std::vector<std::string>{"1|1|250|0", "1|3|100|20", "2|1|250|0", "2|3|100|20"}));
  delete wSessao;
}

// NF3e exits: a line of group 590 adds its value to the other deductions and its PIS/COFINS with a
// negative sign; consumer type by access kind (3 or none gives 13, 2 gives 21); the C510 row of a
// classification 5xxxxxx is a return even without the returned mark, and a classification outside
// the table is reported and left empty. NFCom exit without indPrePago: payment 1.
TEST_F(ComplementosNF3eNFCom, ExitRowsDeductionsConsumerTypeAndItems) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* C500 = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true, false, true);
  auto* D500 = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true, false, true);
  H->AddAggregateDAO({C500, D500});
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoC500Sai c500(FDono.get());
  c500.SetDAOC500(C500);
  c500.SetDAOLancPadrao(H);
  TImportacaoD500Sai d500(FDono.get());
  d500.SetDAOD500(D500);
  d500.SetDAOLancPadrao(H);
  TInconsistencias_KVT wIncons(nullptr);
  TComplementosNF3eNFCom wComp(FDono.get());
  wComp.SetC500(nullptr, &c500);
  wComp.SetD500(nullptr, &d500);
  wComp.SetInconsistencias(&wIncons);
  // The product line of the exit (keys and orders the item rows copy).
  auto* P = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true);
  const struct {
    const char* Acesso;
    const char* TipoCli;
  } cAcessos[] = {{"<acessante><tpAcesso>3</tpAcesso></acessante>", "113"}, {"", "113"},
                  {"<acessante><tpAcesso>2</tpAcesso></acessante>", "121"}};
  int wNumero = 600;
  for (const auto& a : cAcessos) {
    const int k = teste::NotaRegistros(w, 1, ++wNumero);
    H->Post();
    TXMLX_Doc wDoc;
    wDoc.LoadFromText(NotaNF3e(a.Acesso));
    wComp.IniciaDocumento(wDoc.GetListNodes("infNF3e")[0], 1, k, "66");
    P->Append();
    for (auto [c, v] : {std::pair{"BDCODEMP", 1}, std::pair{"BDCHAVE", k}, std::pair{"BDORDEM", 1},
                        std::pair{"BDORDEMPRO", 1}})
      P->FN(c).SetAsInteger(v);
    wComp.SetDadosC500(Produto({"0600101", "100", "00", "100", "100", "1.65", "1.65"}), *P, false);
    wComp.SetDadosC500(Produto({"5900101", "30", "00", "30", "30", "1.65", "0.50"}), *P, false);
    P->Cancel();
  }
  teste::ConfirmaRegistros(H, {C500, D500});
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  EXPECT_EQ(teste::LinhasRegistros(FBanco.Conexao(),
                                   "select m.BDNUMDOCINI, c.BDVLRCONSFOR, c.BDDEDUCOES, c.BDVLRPIS, c.BDVL_BC_PIS, "
                                   "c.BDCODTIPOCLI from OKA_EMP_TC500SAI c join OKA_EMP_TMOVSAI m on (m.BDCODEMP = "
                                   "c.BDCODEMP and m.BDCHAVE = c.BDCHAVE)"),
            (std::vector<std::string>{"601|100|30|-0,5|-30|113", "602|100|30|-0,5|-30|113", "603|100|30|-0,5|-30|121"}));

  // Item rows of the exit lines.
  auto* C510 = TOKA_EMP_TC510MGR::CreateMgr(FDono.get(), true, true, false);
  P->Append();
  for (auto [c, v] : {std::pair{"BDCODEMP", 1}, std::pair{"BDCHAVE", 77}, std::pair{"BDORDEM", 2},
                      std::pair{"BDORDEMPRO", 3}})
    P->FN(c).SetAsInteger(v);
  wComp.IniciaDocumento(nullptr, 1, 77, "66");
  wComp.SetDadosC510(Produto({"5000101", "10", "00", "10", "0", "0", "0"}), *P, C510);
  EXPECT_EQ(C510->FN("BDDEVOLUCAO").AsString(), "TRUE");
  EXPECT_EQ(C510->FN("BDCODCLAENETEL").AsInteger(), 5000101);
  EXPECT_EQ(C510->FN("BDORDEMPRO").AsInteger(), 3);
  const int wAntes = wIncons.Count();
  wComp.SetDadosC510(Produto({"0600101", "10", "00", "10", "0", "0", "0"}), *P, C510);
  EXPECT_EQ(C510->FN("BDDEVOLUCAO").AsString(), "FALSE");
  EXPECT_TRUE(C510->FN("BDCODCLAENETEL").IsNull());
  ASSERT_EQ(wIncons.Count(), wAntes + 1);
  EXPECT_EQ(wIncons.Items(wAntes).FMensagem,
            "A classificação do item Chave \"77\" é diferente das existentes na tabela 4.1.1 do Sped Fiscal, portanto "
            "essa informação não será importada para o registro C510.");
  wComp.SetDadosC510(Produto({"0600101", "10", "00", "10", "0", "0", "0", true}), *P, C510);
  EXPECT_EQ(C510->FN("BDDEVOLUCAO").AsString(), "TRUE");
  // D510: none for an incoming note; an exit's row with the class when the table has it, else
  // reported and left empty.
  auto* D510 = TOKA_EMP_TD510MGR::CreateMgr(FDono.get(), true, true, false);
  wComp.SetDadosD510(Produto({"5000101", "10", "00", "10", "0", "0", "0"}), *P, D510, true);
  EXPECT_EQ(D510->RecordCount(), 0);
  wComp.SetDadosD510(Produto({"5000101", "10", "00", "10", "0", "0", "0"}), *P, D510, false);
  ASSERT_EQ(D510->RecordCount(), 1);
  EXPECT_EQ(D510->FN("BDCODCLAENETEL").AsInteger(), 5000101);
  EXPECT_EQ(D510->FN("BDINDREC").AsInteger(), 0);
  const int wAntesD510 = wIncons.Count();
  wComp.SetDadosD510(Produto({"0100101", "10", "00", "10", "0", "0", "0"}), *P, D510, false);
  EXPECT_TRUE(D510->FN("BDCODCLAENETEL").IsNull());
  ASSERT_EQ(wIncons.Count(), wAntesD510 + 1);
  EXPECT_EQ(wIncons.Items(wAntesD510).FMensagem,
            "A classificação do item Chave \"77\" é diferente das existentes na tabela 4.1.1 do Sped Fiscal, portanto "
            "a mesma não será importada.");
  P->Cancel();

  // An NFCom exit without indPrePago pays 1; with 1, 0.
  const struct {
    const char* Ide;
    const char* Pagamento;
  } cNFCom[] = {{"<ide><mod>62</mod></ide>", "1"}, {"<ide><mod>62</mod><indPrePago>1</indPrePago></ide>", "0"}};
  auto* wSessao = new TComponent(FDono.get());
  auto* HC = TLancamentoSaidaMGR::CreateMgr(wSessao, true, true);
  auto* DC = TOKA_EMP_TD500SAIDBMGR::CreateMgr(wSessao, true, false, true);
  HC->AddAggregateDAO(DC);
  auto* wc = new TImportacaoLancamentoSaida(wSessao);
  wc->SetDAOLancamento(HC);
  TImportacaoD500Sai d500c(wSessao);
  d500c.SetDAOD500(DC);
  d500c.SetDAOLancPadrao(HC);
  wComp.SetD500(nullptr, &d500c);
  for (const auto& c : cNFCom) {
    const int k = teste::NotaRegistros(wc, 1, ++wNumero);
    HC->Post();
    TXMLX_Doc wDoc;
    wDoc.LoadFromText(std::string("<NFCom><infNFCom>") + c.Ide + "</infNFCom></NFCom>");
    wComp.IniciaDocumento(wDoc.GetListNodes("infNFCom")[0], 1, k, "62");
    wComp.SetDadosD600(Produto({"0100101", "80", "00", "80", "0", "0", "0"}), *P, false);
  }
  teste::ConfirmaRegistros(HC, {DC});
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  delete wSessao;
  EXPECT_EQ(teste::LinhasRegistros(FBanco.Conexao(),
                                   "select m.BDNUMDOCINI, c.BDFORMA_PAGAMENTO from OKA_EMP_TD500SAI c join "
                                   "OKA_EMP_TMOVSAI m on (m.BDCODEMP = c.BDCODEMP and m.BDCHAVE = c.BDCHAVE)"),
            (std::vector<std::string>{"604|1", "605|0"}));
}

// The importer's own rules: the NF3e screen takes only model 66 (another is reported with the file
// name); the units of model 66; the classification's group.
TEST_F(ComplementosNF3eNFCom, ScreenUnitsAndGroups) {
  TInconsistencias_KVT wIncons(nullptr);
  EXPECT_TRUE(TComplementosNF3eNFCom::GetModeloNF3e(false, "55", "/x/nota.xml", &wIncons));
  EXPECT_TRUE(TComplementosNF3eNFCom::GetModeloNF3e(true, "66", "/x/nota.xml", &wIncons));
  EXPECT_EQ(wIncons.Count(), 0);
  EXPECT_FALSE(TComplementosNF3eNFCom::GetModeloNF3e(true, "55", "nota.xml", &wIncons));
  ASSERT_EQ(wIncons.Count(), 1);
  EXPECT_EQ(wIncons.Items(0).FMensagem, "Arquivonota.xml não corresponde a uma nota NF3-e!");
  const struct {
    const char* Modelo;
    const char* Unidade;
    const char* Esperada;
  } cUnidades[] = {{"66", "1", "kW"}, {"66", "2", "kWh"}, {"66", "3", "3"}, {"62", "1", "1"}, {"55", "2", "2"}};
  for (const auto& u : cUnidades)
    EXPECT_EQ(TComplementosNF3eNFCom::UnidadeNF3e(u.Modelo, u.Unidade), u.Esperada) << u.Modelo << " " << u.Unidade;
  for (auto [c, g] : {std::pair{"0600101", 60}, std::pair{"0590101", 59}, std::pair{"5600101", 560},
                      std::pair{"abc", 0}, std::pair{"", 0}})
    EXPECT_EQ(TComplementosNF3eNFCom::GrupoClasse(c), g) << c;
}

}  // namespace ComplementosNF3eNFComTest_
