// The incoming and outgoing product-line writers writing lines as an importer drives them: the
// header by the header writer, each line through the writer (which hands its item to the item
// writer), the review confirming with the server's keys; refusals, orders, original taxes, the
// company's adjustments and plans per company, the rate-differential method.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uImportacaoTrocaCFOPProduto.h"
#include "import/other/uImportadoresDocumentos.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoLinhasProdutoEscritaTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class TItemEscritaLinhasCaso : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TItemEscritaLinhasCaso, TImportacaoItemLancamentoEntSai)

public:
  using TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(EhSaida(), false); }
};

class ImportacaoLinhasProdutoEscrita : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TOKA_EMP_TMOVPROENTMGR* P = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TItemEscritaLinhasCaso* FItem = nullptr;
  TImportacaoMovProEnt* FProd = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // Company 1 with an IPI configuration and a registered entry reduction of 10; company 3 without.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCONFIPI, BDREDBCICMSENT) "
        "VALUES (1, 'SP', 3550308, 26, 1, 10)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (3, 'Outra', 3550308, 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) VALUES (4, '00')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (5102000, '5102', 'FALSE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (5405000, '5405', 'TRUE')");
  }

  void NovaExecucao() {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    I->AddAggregateDAO(TVarAliqICMSMGR::CreateMgr(I, true, false, true, false, ttmEnt));
    P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(P);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TItemEscritaLinhasCaso(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FProd = new TImportacaoMovProEnt(FSessao);
    FProd->SetDAOMovProd(P);
    FProd->SetImportacaoItemPadrao(FItem);
  }

  int Cabecalho(int prEmp, int prNumero, const char* prModelo = "55", int prSituacao = -1) {
    FCab->InicializaVariaveis();
    FCab->SetUFTerLay("PR");
    if (prSituacao >= 0) FCab->SetCodSitNFLay(prSituacao);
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

  void Linha(int prEmp, int prChave, int prNat, const char* prValor) {
    FProd->InicializaVariaveis();
    FProd->SetOrigemProduto(topEntrada);
    FProd->SetCodEmpLay(prEmp);
    FProd->SetChaveLay(prChave);
    FProd->SetCodNatLay(prNat);
    FProd->SetVlrItemLay(M(prValor));
    FProd->SetQtdItemLay(1);
  }

  // The office's own rows of the PIS and COFINS registries (key, CST), in place of the rows of
  // those CSTs the registries held.
  void CSTsPISCOFINS(std::initializer_list<std::pair<int, const char*>> prLinhas) {
    for (const char* t : {"PIS", "COF"}) {
      const std::string c(t);
      for (const auto& l : prLinhas)
        SQL("DELETE FROM OKA_BASE_TTABCST" + c + " WHERE BDCST" + c + " = '" + l.second + "'");
      for (const auto& l : prLinhas)
        SQL("INSERT INTO OKA_BASE_TTABCST" + c + " (BDCODCST" + c + ", BDCST" + c + ") VALUES (" +
            std::to_string(l.first) + ", '" + l.second + "')");
    }
  }

  // The original-tax row written with the last line (company|order|history|nature|IPI CST).
  std::string Original() {
    for (int i = 0; i < I->ComponentCount(); ++i)
      if (auto* d = dynamic_cast<TOKA_EMP_TMOVPROPADRAOIMPORIMGR*>(I->Components(i))) {
        if (d->IsEmpty()) return "none";
        d->Last();
        return d->CampoTexto("BDCODEMP") + "|" + d->CampoTexto("BDORDEM") + "|" + d->CampoTexto("BDORDEMHIST") + "|" +
               d->CampoTexto("BDCODNAT") + "|" + d->CampoTexto("BDCODCSTIPI");
      }
    return "no manager";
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
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i) {
        if (i) w += "|";
        w += l[i].IsNull() ? "-" : (l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(4) : l[i].AsString());
      }
      r.push_back(w);
    }
    return r;
  }
};

TEST_F(ImportacaoLinhasProdutoEscrita, RefusedLinesWriteNothingAndMoveNoCounter) {
  NovaExecucao();
  const int k = Cabecalho(1, 800);
  const struct {
    const char* Caso;
    bool Origem;
    int Vinculo;
    const char* Mensagem;
  } cCasos[] = {{"no origin", false, 0, "Faltou setar a origem do produto(entrada/saída)"},
                {"link code without registry", true, 1, "Faltou setar o DAO de Produtos"}};
  for (const auto& c : cCasos) {
    Linha(1, k, 5102000, "10");
    if (!c.Origem) FProd->SetOrigemProduto(topNenhum);
    FProd->SetAltCodProdLay(c.Vinculo);
    FProd->SetRegistro(true, true, false);
    ASSERT_FALSE(FRoteiro.Dialogos().empty()) << c.Caso;
    EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, c.Mensagem) << c.Caso;
    EXPECT_FALSE(FProd->GetNovaLinha()) << c.Caso;
    EXPECT_EQ(P->RecordCount(), 0) << c.Caso;
    EXPECT_EQ(I->RecordCount(), 0) << c.Caso;  // no item handed
    EXPECT_EQ(FProd->GetOrdemProLay(), -1) << c.Caso;
  }
  // The next good line is the first of its item.
  Linha(1, k, 5102000, "10");
  FProd->SetRegistro(false, true, false);
  EXPECT_EQ(FProd->GetOrdemProLay(), 1);
  EXPECT_EQ(Original(), "1|1|1|5102000|");
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoEscrita, AManagerWithoutTheProductOriginColumnIsTheProgrammersMistake) {
  NovaExecucao();
  const int k = Cabecalho(1, 805);
  // A product-line manager opened outside an import has no virtual origin column.
  auto* wFora = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FSessao, true, false);
  wFora->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
  ASSERT_EQ(wFora->FindField("BDORIGEMPROD"), nullptr);
  TImportacaoMovProEnt w(FSessao);
  w.SetDAOMovProd(wFora);
  w.InicializaVariaveis();
  w.SetOrigemProduto(topEntrada);
  w.SetCodEmpLay(1);
  w.SetChaveLay(k);
  w.SetVlrItemLay(M("10"));
  try {
    w.SetRegistro(false, false, false);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Programador, o campo BDORIGEMPROD deve existir como campo virtual em todos os daos "
                                     "que são dependentes do produto!");
  }
  wFora->Cancel();
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoEscrita, LinesAreNumberedWithinTheirItemAndKeepTheirOriginalTaxesInEveryRunAndCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int wEmp : {1, 3}) {
      const int k = Cabecalho(wEmp, 810);
      int wOrdemPro = 0;
      for (const char* v : {"100", "50", "25"}) {
        Linha(wEmp, k, 5102000, v);
        FProd->SetCSTIPILay(0);
        FProd->SetVlrIPILay(M("5"));
        FProd->SetRegistro(false, true, false);
        // CST 00 goes on the line (company 1) but never on the original row.
        EXPECT_EQ(Original(), std::to_string(wEmp) + "|1|" + std::to_string(++wOrdemPro) + "|5102000|");
      }
      Linha(wEmp, k, 5405000, "40");
      FProd->SetRegistro(false, true, false);
      EXPECT_EQ(FProd->GetOrdemLay(), 2);
      EXPECT_EQ(FProd->GetOrdemProLay(), 1);
      EXPECT_EQ(Original(), std::to_string(wEmp) + "|2|1|5405000|");
    }
    EXPECT_TRUE(FRoteiro.Dialogos().empty());
    Confirma();
  }
  const std::vector<std::string> wRun = {"1|1|1|4|5,0000|100,0000", "1|1|2|4|5,0000|50,0000", "1|1|3|4|5,0000|25,0000",
                                         "1|2|1|-|-|40,0000",       "3|1|1|-|0,0000|100,0000", "3|1|2|-|0,0000|50,0000",
                                         "3|1|3|-|0,0000|25,0000",  "3|2|1|-|0,0000|40,0000"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDORDEMPRO, BDCODCSTIPI, BDVLRIPI, BDVLRITEM from OKA_EMP_TMOVPROENT "
                   "order by BDCHAVE, BDCODEMP, BDORDEM, BDORDEMPRO"),
            wEsperado);
  // Each item holds its lines' value once.
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 order by "
                   "BDCHAVE, BDORDEM"),
            (std::vector<std::string>{"1|1|175,0000", "1|2|40,0000", "1|1|175,0000", "1|2|40,0000"}));
}

TEST_F(ImportacaoLinhasProdutoEscrita, TheCompanysRegisteredReductionAndTheNaturesSTAdjustTheLine) {
  NovaExecucao();
  const struct {
    int Emp, Nat;
    const char* Esperado;
  } cCasos[] = {
      // Reduction 20 on base 100 restores the full base 125, reduced by the company's 10.
      {1, 5405000, "1|10,0000|112,5000|20,2500|3,0000"},
      {3, 5405000, "3|20,0000|100,0000|18,0000|3,0000"},   // no registered reduction
      {3, 5102000, "3|20,0000|100,0000|18,0000|0,0000"},   // nature without ST: ST cleared
  };
  int wNumero = 820;
  for (const auto& c : cCasos) {
    const int k = Cabecalho(c.Emp, ++wNumero);
    Linha(c.Emp, k, c.Nat, "100");
    FProd->SetBCICMSLay(M("100"));
    FProd->SetRedBCICMSLay(M("20"));
    FProd->SetAliqICMSLay(M("18"));
    FProd->SetVlrICMSLay(M("18"));
    FProd->SetVlrSTLay(M("3"));
    FProd->SetRegistro(false, true, false);
    const std::string w = std::to_string(c.Emp) + "|" + P->FN("BDREDBCICMS").AsCurrency().ToFixed(4) + "|" +
                          P->FN("BDBCICMS").AsCurrency().ToFixed(4) + "|" + P->FN("BDVLRICMS").AsCurrency().ToFixed(4) +
                          "|" + P->FN("BDVLRST").AsCurrency().ToFixed(4);
    EXPECT_EQ(w, c.Esperado);
  }
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoEscrita, AReductionOf100NeverDividesByZero) {
  SQL("UPDATE TEMPRESAS SET BDREDBCICMSENT = 10 WHERE BDCODEMP = 3");
  NovaExecucao();
  const int k = Cabecalho(3, 830);
  Linha(3, k, 5102000, "100");
  FProd->SetBCICMSLay(M("100"));
  FProd->SetRedBCICMSLay(M("100"));
  FProd->SetAliqICMSLay(M("18"));
  FProd->SetRegistro(false, true, false);
  EXPECT_EQ(P->FN("BDBCICMS").AsCurrency(), M("90"));
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoEscrita, EachCompanyGetsTheStatePlanOfItsOwnState) {
  SQL("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SC') WHERE BDCODEMP = 3");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const struct {
      int Emp;
      const char* Classe;
    } cCasos[] = {{3, "TOKA_BASE_TPLANOACOESSEFSCMGR"}, {1, "TOKA_BASE_TPLANOACOESCATSPMGR"}};
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, 840);
      Linha(c.Emp, k, 5102000, "10");
      FProd->SetRegistro(true, true, false);
      ASSERT_NE(FProd->GetDAOAcoesCAT(), nullptr);
      EXPECT_EQ(FProd->GetDAOAcoesCAT()->ClassName(), c.Classe);
      EXPECT_NE(FProd->GetDAOAcoesAjuste(), nullptr);
    }
    Confirma();
  }
}

TEST_F(ImportacaoLinhasProdutoEscrita, AConvertedLineKeepsItsNatureOnTheOriginalRowAndOnlyItsCompanyConverts) {
  // A CFOP plan 5102 -> 5405 for incoming lines, as the plan screen creates it.
  auto* C = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(FDono.get(), true, false);
  C->CommandText("select * from OKA_BASE_TPLANOCFOP where 1 = 0");
  C->Append();
  const int wPlano = C->GetCodigoPlanoTroca();
  C->SetCODPLACFOP(wPlano);
  C->SetDESCPLACFOP("De-para");
  C->Post();
  auto* R = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), true, false);
  R->CommandText("select * from OKA_BASE_TPLANOCFOPCONF where 1 = 0");
  R->Append();
  R->SetCODPLACFOP(wPlano);
  R->SetCHAVE(R->GetNovaChave(wPlano));
  R->SetCODNATDE(5102000);
  R->SetCODNATPARA(5405000);
  R->SetMOVIMENTO(0);
  R->SetQTDFILTRO(1);
  R->Post();
  SQL("UPDATE TEMPRESAS SET BDCODPLACFOP = " + std::to_string(wPlano) + " WHERE BDCODEMP = 1");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const struct {
      int Emp, Nat;
    } cCasos[] = {{1, 5405000}, {3, 5102000}, {1, 5405000}};
    int wNumero = 940;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++wNumero);
      Linha(c.Emp, k, 5102000, "10");
      FProd->SetRegistro(true, true, false);
      EXPECT_EQ(P->FN("BDCODNAT").AsInteger(), c.Nat) << c.Emp;
      EXPECT_EQ(Original(), std::to_string(c.Emp) + "|1|1|5102000|") << c.Emp;
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select i.BDCODEMP, i.BDCODNAT, count(*) from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENTITENS i on "
                   "i.BDCODEMP = p.BDCODEMP and i.BDCHAVE = p.BDCHAVE and i.BDORDEM = p.BDORDEM group by 1, 2"),
            (std::vector<std::string>{"1|5405000|4", "3|5102000|2"}));
}

TEST_F(ImportacaoLinhasProdutoEscrita, TheStatePlanIsTheCompanysOwnOrTheDefaultExceptForATradingCompany) {
  // Plans 7 and a default one of São Paulo, through the plan manager.
  auto wNovoPlano = [&](int prCodigo, bool prPadrao) {
    auto* m = TOKA_BASE_TPLANOCATSPMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_BASE_TPLANOCATSP where 1 = 0");
    m->Append();
    m->SetCODPLACAT(prCodigo);
    m->SetDESCRICAO("Plano " + std::to_string(prCodigo));
    m->SetPLANODEFAULT_Bool(prPadrao);
    m->SetREADONLY_Bool(false);
    m->Post();
  };
  wNovoPlano(7, false);
  wNovoPlano(9, true);
  SQL("UPDATE TEMPRESAS SET BDCODPLACATSP = 7 WHERE BDCODEMP = 1");
  // Company 5: a trading company (regime 1, commerce only, product lines kept on both sides).
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODENQFED, BDCOMERCIO, BDINDUSTRIA, "
      "BDSERVICO) VALUES (5, 'Comércio', 3550308, 26, 1, 'TRUE', 'FALSE', 'FALSE')");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) "
      "VALUES (5, 202001, 'TRUE', 'TRUE')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const struct {
      int Emp, Plano;
    } cCasos[] = {{1, 7}, {3, 9}, {5, 0}, {1, 7}};
    int wNumero = 950;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++wNumero);
      Linha(c.Emp, k, 5102000, "10");
      FProd->SetRegistro(true, true, false);
      EXPECT_EQ(FProd->GetCodPlaCATCarregado(), c.Plano) << c.Emp;
    }
    Confirma();
  }
}

TEST_F(ImportacaoLinhasProdutoEscrita, ATransportDocumentFindsOrAttachesItsD100OnlyWithAnEFDConfiguration) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 2 WHERE BDCODEMP = 1");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const struct {
      int Emp;
      const char* Modelo;
      bool Indice;
    } cCasos[] = {{1, "57", true}, {3, "57", false}, {1, "55", true}};
    int wNumero = 960;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++wNumero, c.Modelo);
      ASSERT_EQ(H->FN("BDMODELO").AsInteger(), std::stoi(c.Modelo));
      Linha(c.Emp, k, 5102000, "10");
      FProd->SetRegistro(true, true, false);
      EXPECT_EQ(FProd->GetIndiceSped() >= 0, c.Indice) << c.Emp << " " << c.Modelo;
    }
    Confirma();
  }
}

TEST_F(ImportacaoLinhasProdutoEscrita, IncomingLinesTakeEntryCSTsTheCreditBaseAndTheReturnedIPI) {
  // CST registries, the correlations 50 -> 00 (IPI), 01 -> 50 (PIS, COFINS), the credit base 01.
  SQL("INSERT INTO OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) VALUES (5, '50')");
  // An office's rows of 01 and 50 under keys of its own (kept when the official rows came).
  CSTsPISCOFINS({{11, "01"}, {15, "50"}});
  for (const char* t : {"PIS", "COF"}) {
    const std::string c(t);
    SQL("INSERT INTO OKA_BASE_TCST" + c + "CORENTSAI (BDCODCST" + c + "ENT, BDCODCST" + c + "SAI) VALUES (15, 11)");
  }
  SQL("INSERT INTO OKA_BASE_TCSTIPICORENTSAI (BDCODCSTIPIENT, BDCODCSTIPISAI) VALUES (4, 5)");
  SQL("INSERT INTO OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDDESCRICAO, BDREGEXP) VALUES (1, 'Aquisição', '01')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1102000, '1102')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k = Cabecalho(1, 850);
    const struct {
      int IPI;
      const char* PIS;
      const char* Devolucao;
      const char* IPIDevol;
    } cLinhas[] = {{50, "01", "", "-1"},   // the supplier's exit CSTs
                   {0, "50", "", "5"},     // already entry codes; 5 of returned IPI on 10
                   {0, "50", "1", "-1"}};  // a return: negative amounts to the item
    for (const auto& l : cLinhas) {
      Linha(1, k, 1102000, "100");
      FProd->SetCSTIPILay(l.IPI);
      FProd->SetCSTPISLay(l.PIS);
      FProd->SetCSTCOFLay(l.PIS);
      FProd->SetVlrIPILay(M("10"));
      FProd->SetIPIDevolLay(M(l.IPIDevol));
      FProd->SetindDevolucao(l.Devolucao);
      FProd->SetRegistro(false, true, false);
    }
    Confirma();
  }
  const std::vector<std::string> wRun = {"1|4|15|15|10,0000|1", "2|4|15|15|15,0000|1", "3|4|15|15|10,0000|1"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDORDEMPRO, BDCODCSTIPI, BDCODCSTPIS, BDCODCSTCOF, BDVLRIPI, BDCODNATBC "
                   "from OKA_EMP_TMOVPROENT order by BDCHAVE, BDORDEMPRO"),
            wEsperado);
  // The item: 100 + (100 + 5 returned IPI) - 100 of the return.
  EXPECT_EQ(Linhas("select BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVENTITENS order by BDCHAVE, BDORDEM"),
            (std::vector<std::string>{"1|105,0000", "1|105,0000"}));
}

// Lines of one note alternating between two natures, some giving ICMS, expenses, discount, retained
// FCP or ST and others leaving those columns empty: each item adds up what its own lines hold (an
// empty column is nothing): the purchase 100 + 10 - 5 + 2 of retained FCP + 50, its ICMS on the base
// company 1 reduces by 10 %; the tax-substitution nature 40 + 60 with the supplier's ST apart; in
// both companies and in a second run; the lines keep what was given; ledger and orphan checks at
// each confirm.
TEST_F(ImportacaoLinhasProdutoEscrita, EachItemAddsUpItsOwnLinesAmountsGivenOrLeftEmptyInEveryRunAndCompany) {
  const struct {
    int Natureza;
    const char *Valor, *BCICMS, *ICMS, *Despesa, *Desconto, *FCPRetido, *BCST, *ST;
  } cLinhas[] = {{5102000, "100", "100", "18", "10", "5", "2", "", ""},
                 {5405000, "40", "", "", "", "", "", "", ""},
                 {5102000, "50", "", "", "", "", "", "", ""},
                 {5405000, "60", "", "", "", "", "", "60", "6"}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int wEmp : {1, 3}) {
      const int k = Cabecalho(wEmp, 870);
      for (const auto& l : cLinhas) {
        Linha(wEmp, k, l.Natureza, l.Valor);
        auto wDado = [](const char* v) { return *v != 0; };
        if (wDado(l.BCICMS)) {
          FProd->SetBCICMSLay(M(l.BCICMS));
          FProd->SetAliqICMSLay(M("18"));
        }
        if (wDado(l.ICMS)) FProd->SetVlrICMSLay(M(l.ICMS));
        if (wDado(l.Despesa)) FProd->SetVlrDespAcessoriaLay(M(l.Despesa));
        if (wDado(l.Desconto)) FProd->SetVlrDescLay(M(l.Desconto));
        if (wDado(l.FCPRetido)) FProd->SetFCPRETIDOLay(M(l.FCPRetido));
        if (wDado(l.BCST)) FProd->SetBCSTLay(M(l.BCST));
        if (wDado(l.ST)) FProd->SetVlrSTLay(M(l.ST));
        FProd->SetRegistro(false, true, false);
      }
    }
    EXPECT_TRUE(FRoteiro.Dialogos().empty());
    Confirma();
  }
  auto wDuasVezes = [](std::vector<std::string> v) {
    std::vector<std::string> w = v;
    w.insert(w.end(), v.begin(), v.end());
    return w;
  };
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDVLRCONTAB, BDBASEICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS, BDBASEST, "
                   "BDVLRST, BDFCPRETIDO from "
                   "OKA_EMP_TMOVENTITENS order by BDCHAVE, BDCODEMP, BDORDEM"),
            wDuasVezes({"1|1|157,0000|90,0000|16,2000|-|-|0,0000|0,0000|2,0000", "1|2|100,0000|0,0000|0,0000|-|-|60,0000|6,0000|-",
                        "3|1|157,0000|100,0000|18,0000|-|-|0,0000|0,0000|2,0000", "3|2|100,0000|0,0000|0,0000|-|-|60,0000|6,0000|-"}));
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDORDEMPRO, BDVLRITEM, BDBCICMS, BDVLRICMS, BDVLRDESPACESSORIA, "
                   "BDVLRDESC, BDFCPRETIDO, BDBCST, BDVLRST from OKA_EMP_TMOVPROENT "
                   "order by BDCHAVE, BDCODEMP, BDORDEM, BDORDEMPRO"),
            wDuasVezes({"1|1|1|100,0000|90,0000|16,2000|10,0000|5,0000|2,0000|0,0000|0,0000",
                        "1|1|2|50,0000|-|-|-|-|-|0,0000|0,0000", "1|2|1|40,0000|-|-|-|-|-|-|-",
                        "1|2|2|60,0000|-|-|-|-|-|60,0000|6,0000",
                        "3|1|1|100,0000|100,0000|18,0000|10,0000|5,0000|2,0000|0,0000|0,0000",
                        "3|1|2|50,0000|-|-|-|-|-|0,0000|0,0000", "3|2|1|40,0000|-|-|-|-|-|-|-",
                        "3|2|2|60,0000|-|-|-|-|-|60,0000|6,0000"}));
}

TEST_F(ImportacaoLinhasProdutoEscrita, MonophasicFuelICMSReachesTheItemByTheCSTsTaxCode) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int wNumero = 990;
    for (const char* wCST : {"015", "002", "000"}) {
      const int k = Cabecalho(1, ++wNumero);
      Linha(1, k, 5102000, "100");
      FProd->SetCSTICMSLay(wCST);
      FProd->SetVlrICMSMonoLay(M("10"));
      FProd->SetVlrICMSMonoRetLay(M("3"));
      FProd->SetRegistro(false, true, false);
    }
    Confirma();
  }
  const std::vector<std::string> wRun = {"991|13,0000|3,0000", "992|10,0000|-", "993|-|-"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, i.BDVLRMONOST, i.BDVLRMONOCONTAB from OKA_EMP_TMOVENTITENS i join "
                   "OKA_EMP_TMOVENT m on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE order by m.BDCHAVE"),
            wEsperado);
}

// Lines of one note with different CSTs, one after the other: each line and its original-tax row
// take the registry codes of the line's own CSTs, a line without CSTs takes none of the previous
// line's, and the IPI CST goes on the line of a company with an IPI configuration only (CST 00
// included), on the original row when above 00 in either company; in two runs and two companies.
TEST_F(ImportacaoLinhasProdutoEscrita, EachLineAndItsOriginalRowTakeTheCodesOfItsOwnCSTs) {
  SQL("INSERT INTO OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) VALUES (6, '49')");
  CSTsPISCOFINS({{21, "70"}, {23, "73"}});
  const auto wCodICMS = [&](const char* prCST) {
    return Linhas(std::string("select BDCODCSTICMS from OKA_BASE_TTABCSTICMS where BDCSTICMS = '") + prCST + "'")
        .at(0);
  };
  const std::string c000 = wCodICMS("000"), c020 = wCodICMS("020");
  const struct {
    const char* ICMS;
    const char* PIS;
    const char* COF;
    int IPI;
  } cLinhas[] = {{"00", "70", "73", 49}, {"20", "73", "70", 0}, {"#", "#", "#", -1}, {"00", "70", "70", 49}};
  std::vector<std::string> wOriginais;
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int wEmp : {1, 3}) {
      const int k = Cabecalho(wEmp, 880);
      for (const auto& l : cLinhas) {
        Linha(wEmp, k, 5102000, "100");
        FProd->SetCSTICMSLay(l.ICMS);
        FProd->SetCSTPISLay(l.PIS);
        FProd->SetCSTCOFLay(l.COF);
        FProd->SetCSTIPILay(l.IPI);
        FProd->SetRegistro(false, true, false);
        for (int i = 0; i < I->ComponentCount(); ++i)
          if (auto* d = dynamic_cast<TOKA_EMP_TMOVPROPADRAOIMPORIMGR*>(I->Components(i)); d && !d->IsEmpty()) {
            d->Last();
            wOriginais.push_back(d->CampoTexto("BDCODEMP") + "|" + d->CampoTexto("BDCODCSTICMS") + "|" +
                                 d->CampoTexto("BDCODCSTPIS") + "|" + d->CampoTexto("BDCODCSTCOF") + "|" +
                                 d->CampoTexto("BDCODCSTIPI"));
          }
      }
    }
    EXPECT_TRUE(FRoteiro.Dialogos().empty());
    Confirma();
  }
  std::vector<std::string> wRun;
  for (int wEmp : {1, 3}) {
    // The line's IPI codes only in the company with an IPI configuration.
    const std::string e = std::to_string(wEmp) + "|";
    const bool wIPI = wEmp == 1;
    wRun.push_back(e + "1|" + c000 + "|21|23|" + (wIPI ? "6" : "-"));
    wRun.push_back(e + "2|" + c020 + "|23|21|" + (wIPI ? "4" : "-"));
    wRun.push_back(e + "3|-|-|-|-");
    wRun.push_back(e + "4|" + c000 + "|21|21|" + (wIPI ? "6" : "-"));
  }
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEMPRO, BDCODCSTICMS, BDCODCSTPIS, BDCODCSTCOF, BDCODCSTIPI "
                   "from OKA_EMP_TMOVPROENT order by BDCHAVE, BDCODEMP, BDORDEMPRO"),
            wEsperado);
  std::vector<std::string> wOriginaisRun;
  for (int wEmp : {1, 3}) {
    const std::string e = std::to_string(wEmp) + "|";
    for (const std::string& l : {c000 + "|21|23|6", c020 + "|23|21|", std::string("|||"), c000 + "|21|21|6"})
      wOriginaisRun.push_back(e + l);
  }
  std::vector<std::string> wOriginaisEsperados = wOriginaisRun;
  wOriginaisEsperados.insert(wOriginaisEsperados.end(), wOriginaisRun.begin(), wOriginaisRun.end());
  EXPECT_EQ(wOriginais, wOriginaisEsperados);
}

TEST_F(ImportacaoLinhasProdutoEscrita, TheDifferentialIsWrittenPerItemButNotForAZeroedCancelledDocument) {
  // Company 1 owes the differential, per item by its parameters; SP's internal rate 18; a nature
  // that launches it; cancelled documents are zeroed.
  SQL("UPDATE TEMPRESAS SET BDDIFALIQ = 'TRUE', BDDIFALIQBASEEM = 0 WHERE BDCODEMP IN (1, 3)");
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (3, 202001)");
  SQL("INSERT INTO OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) VALUES (1, 202001, 1)");
  SQL("UPDATE TUF SET BDALIQINT = 18 WHERE BDSIGLAUF = 'SP'");
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202001)");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANDIFALIQNAT) VALUES (2556000, '2556', 'TRUE')");
  SQL("UPDATE OR INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE') MATCHING (BDCODIGO)");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const struct {
      int Numero, Situacao;
    } cNotas[] = {{970, 0}, {971, 2}, {972, 0}};
    for (const auto& n : cNotas) {
      // Note 972 of company 3: its state (SP) names no method, whatever company 1 used.
      const int wEmp = n.Numero == 972 ? 3 : 1;
      const int k = Cabecalho(wEmp, n.Numero, "55", n.Situacao);
      Linha(wEmp, k, 2556000, "100");
      FProd->SetAliqICMSLay(M("12"));
      FProd->SetBCICMSLay(M("100"));
      FProd->SetRegistro(false, true, false);
    }
    Confirma();
  }
  // The differential of the regular note only, its own row in each run (a second run's provisional
  // key never adds onto the stored row of the first); both items handed over.
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, d.BDORDEM, d.BDBCDIFENTALIQ, d.BDALIQORIDIFENTALIQ, d.BDALIQDESDIFENTALIQ, "
                   "d.BDVLRDIFENTALIQ from OKA_EMP_TMOVENTDIFALIQ d join OKA_EMP_TMOVENT m on m.BDCODEMP = d.BDCODEMP "
                   "and m.BDCHAVE = d.BDCHAVE order by m.BDCHAVE"),
            (std::vector<std::string>{"970|1|100|12|18|6", "970|1|100|12|18|6"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTITENS"), std::vector<std::string>{"6"});
}

TEST_F(ImportacaoLinhasProdutoEscrita, AnEntryStoredBeforeTheImportGetsNoLineAndNoItem) {
  NovaExecucao();
  const int k = Cabecalho(1, 860);
  H->SetExisteLancamento(true);
  Linha(1, k, 5102000, "10");
  FProd->SetRegistro(true, true, false);
  EXPECT_EQ(P->RecordCount(), 0);
  EXPECT_EQ(I->RecordCount(), 0);
  EXPECT_FALSE(FProd->GetNovaLinha());
  H->SetExisteLancamento(false);
  Linha(1, k, 5102000, "10");
  FProd->SetRegistro(true, true, false);
  EXPECT_EQ(P->RecordCount(), 1);
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoEscrita, TheDocumentsPISAndCOFINSSTTotalsStartAgainForTheNextDocument) {
  NovaExecucao();
  const int k = Cabecalho(1, 870);
  for (const char* v : {"1", "2"}) {
    Linha(1, k, 5102000, "10");
    FProd->SetVlrPISSTLay(M(v));
    FProd->SetVlrCofSTLay(M(v));
    FProd->SetRegistro(false, true, false);
  }
  EXPECT_EQ(FProd->GetTotalPISSTC100(), M("3"));
  EXPECT_EQ(FProd->GetTotalCOFINSSTC100(), M("3"));
  FProd->AtualizaValoresC100();
  EXPECT_EQ(FProd->GetTotalPISSTC100(), Currency());
  const int k2 = Cabecalho(1, 871);
  Linha(1, k2, 5102000, "10");
  FProd->SetVlrPISSTLay(M("4"));
  FProd->SetRegistro(false, true, false);
  EXPECT_EQ(FProd->GetTotalPISSTC100(), M("4"));
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoEscrita, TheIBSEffectiveRateBelowOneTakesTheCurrentRate) {
  NovaExecucao();
  const int k = Cabecalho(1, 880);
  for (const char* wEfetiva : {"0.5", "17"}) {
    Linha(1, k, 5102000, "10");
    FProd->SetIBS_MUN_ALIQ_MUNICIP(M(wEfetiva));
    FProd->SetIBS_MUN_ALIQ_VIGENTE(M("0.1"));
    FProd->SetRegistro(false, true, false);
  }
  Confirma();
  EXPECT_EQ(Linhas("select BDIBS_MUN_ALIQ_MUNICIP from OKA_EMP_TMOVPROENT order by BDORDEMPRO"),
            (std::vector<std::string>{"0,1000", "17,0000"}));
}

// The outgoing writer driven as an importer drives it: exit headers, lines, confirmation.
class ImportacaoLinhasProdutoSaida : public ImportacaoLinhasProdutoEscrita {
protected:
  TLancamentoSaidaMGR* HS = nullptr;
  TLancamentoItemSaidaMGR* IS = nullptr;
  TOKA_EMP_TMOVPROSAIMGR* PS = nullptr;
  TImportacaoLancamentoSaida* FCabS = nullptr;
  TItemEscritaLinhasCaso* FItemS = nullptr;
  TImportacaoMovProSai* FSai = nullptr;

  void NovaExecucaoSaida() {
    FSessao = new TComponent(FDono.get());
    HS = TLancamentoSaidaMGR::CreateMgr(FSessao, true, true);
    IS = TLancamentoItemSaidaMGR::CreateMgr(HS, true, true);
    HS->AddAggregateDAO(IS);
    PS = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(IS, true, true);
    IS->AddAggregateDAO(PS);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    IS->SetDAONaturezaOperacao(N);
    FCabS = new TImportacaoLancamentoSaida(FSessao);
    FCabS->SetDAOLancamento(HS);
    FItemS = new TItemEscritaLinhasCaso(FSessao);
    FItemS->SetDAOItem(IS);
    FItemS->SetDAOLancPadrao(HS);
    FSai = new TImportacaoMovProSai(FSessao);
    FSai->SetDAOMovProd(PS);
    FSai->SetImportacaoItemPadrao(FItemS);
  }

  int Nota(int prEmp, int prNumero) {
    FCabS->InicializaVariaveis();
    FCabS->SetCodEmpLay(prEmp);
    FCabS->SetNumDocIniLay(Variant(prNumero));
    FCabS->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCabS->SetEspecieLay("NFE");
    FCabS->SetSerieLay("1");
    FCabS->SetModeloLay("55");
    FCabS->SetAltCodTerLay(0);
    FCabS->SetCNPJTerLay("12345678000190");
    FCabS->SetRefLanLay(202403);
    FCabS->SetRegistro(false, false);
    HS->Post();
    return FCabS->GetChaveLancamento();
  }

  void LinhaSaida(int prEmp, int prChave, const char* prValor) {
    FSai->InicializaVariaveis();
    FSai->SetOrigemProduto(topSaida);
    FSai->SetCodEmpLay(prEmp);
    FSai->SetChaveLay(prChave);
    FSai->SetCodNatLay(5102000);
    FSai->SetVlrItemLay(M(prValor));
  }

  void ConfirmaSaida() {
    std::vector<std::pair<int, int>> wCabs;
    for (HS->First(); !HS->Eof(); HS->Next())
      wCabs.push_back({HS->FN("BDCODEMP").AsInteger(), HS->FN("BDCHAVE").AsInteger()});
    for (auto [e, c] : wCabs) {
      ASSERT_TRUE(HS->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(c)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(HS, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
    }
    HS->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportacaoLinhasProdutoSaida, OutgoingLinesTakeTheExitCodeTheScreensParticipantAndTheRevenueNature) {
  // Revenue nature 101 for CST 04 (row 7) and for CST 06 (row 5, read first); 102 for CST 06 only.
  SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (5, 101, '06')");
  SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (7, 101, '04')");
  SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (9, 102, '06')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucaoSaida();
    for (int wEmp : {1, 3}) {
      const int k = Nota(wEmp, 900);
      const struct {
        const char* Codigo;
        int NatRec;
        const char* CST;
      } cLinhas[] = {{" P1 ", 101, "04"}, {"#", 102, "04"}, {"#", -1, "04"}};
      for (const auto& l : cLinhas) {
        LinhaSaida(wEmp, k, "10");
        FSai->SetCodProdArqLay(l.Codigo);
        FSai->SetCodNatRecLay(l.NatRec);
        FSai->SetCSTCOFLay(l.CST);
        FSai->SetRegistro(false, true, false);
      }
      if (wEmp == 1) FSai->SetCGCTerFiltroTela("11.222.333/0001-81");
    }
    ConfirmaSaida();
  }
  // The screen's participant, once set, stays for the writer's life (company 3 after company 1).
  const std::vector<std::string> wRun = {"1|1|P1|-|7|101", "1|2|-|-|9|102", "1|3|-|-|-|-",
                                         "3|1|P1|11.222.333/0001-81|7|101", "3|2|-|11.222.333/0001-81|9|102",
                                         "3|3|-|11.222.333/0001-81|-|-"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEMPRO, BDCODSAIDA, BDCNPJ, BDCODNATREC, BDNATREC from OKA_EMP_TMOVPROSAI "
                   "order by BDCHAVE, BDCODEMP, BDORDEMPRO"),
            wEsperado);
}

TEST_F(ImportacaoLinhasProdutoSaida, AStoredExitGetsLinesOnlyWhenItsHeaderChecksStoredEntries) {
  NovaExecucaoSaida();
  const int k = Nota(1, 910);
  HS->SetExisteLancamento(true);
  LinhaSaida(1, k, "10");
  FSai->SetRegistro(false, true, false);
  EXPECT_EQ(PS->RecordCount(), 0);
  EXPECT_EQ(IS->RecordCount(), 0);
  HS->SetVerificaLancExistente(true);
  LinhaSaida(1, k, "10");
  FSai->SetRegistro(false, true, false);
  EXPECT_EQ(PS->RecordCount(), 1);
  HS->SetExisteLancamento(false);
  ConfirmaSaida();
}

TEST_F(ImportacaoLinhasProdutoSaida, CSOSNsAndOriginCSTsAreToldApartByTheCompanysSimplesNacionalOption) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDIMPORTARVALORESICMSSN = 'FALSE' WHERE BDCODEMP = 3");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDIMPORTARVALORESICMSSN = 'TRUE' WHERE BDCODEMP = 1");
  NovaExecucaoSaida();
  for (int wEmp : {3, 1}) {
    const int k = Nota(wEmp, 920);
    LinhaSaida(wEmp, k, "10");
    FSai->SetCSTICMSLay("500");
    FSai->SetRegistro(false, true, false);
  }
  ConfirmaSaida();
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODCSTICMS from OKA_EMP_TMOVPROSAI order by BDCODEMP"),
            (std::vector<std::string>{"1|56", "3|500"}));  // origin 5 CST 00, and the CSOSN
}

TEST_F(ImportacaoLinhasProdutoSaida, TheSPEDFileImporterFindsTheLineItWroteForALineOfItsFile) {
  NovaExecucaoSaida();
  // The SPED file importer's own writer; any other owner records nothing.
  auto* wSped = TImportacaoSpedMGR::CreateMgr(FSessao);
  auto* wSaiSped = new TImportacaoMovProSai(wSped);
  wSaiSped->SetDAOMovProd(PS);
  wSaiSped->SetImportacaoItemPadrao(FItemS);
  const int k = Nota(3, 930), k2 = Nota(3, 931);
  for (TImportacaoMovProSai* w : {wSaiSped, FSai}) {
    for (const char* wOrdem : {"1", "2", "3"}) {
      const int wChave = w == wSaiSped ? k : k2;  // one writer per entry
      w->InicializaVariaveis();
      w->SetOrigemProduto(topSaida);
      w->SetCodEmpLay(3);
      w->SetChaveLay(wChave);
      w->SetCodNatLay(5102000);
      w->SetVlrItemLay(M("10"));
      w->SetCodNatProdArqLay("5102");
      w->SetCodProdArqLay("P1");
      w->SetOrdemProdArqLay(wOrdem);
      w->SetRegistro(false, true, false);
    }
  }
  const TOrdemProd* o = wSaiSped->GetOrdemListaOrdensArq("3", "5102", "P1");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Ordem, 1);
  EXPECT_EQ(o->OrdemPro, 3);
  EXPECT_EQ(wSaiSped->GetChaveListaOrdensArq("3", "5102", "P1"), "3." + std::to_string(k) + ".5102.P1.3");
  EXPECT_EQ(wSaiSped->GetOrdemListaOrdensArq(" ", "5102", "P1"), nullptr);
  FSai->SetChaveLay(k2);
  EXPECT_EQ(FSai->GetOrdemListaOrdensArq("3", "5102", "P1"), nullptr);
  ConfirmaSaida();
}

TEST(ImportacaoLinhasProdutoRegras, OriginalTaxManagersOfAnImport) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  // The import datasets carry the working columns of an import beside the table's own.
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(&wDono, false, true)),
                         static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(&wDono, false, true))})
    for (const char* c : {"BDCODPRODARQ", "BDDESCPROD", "BDORIGEMPROD", "BDORDVINCPRO", "BDCODIGOEAN", "BDCNPJTER",
                          "BDIETER", "BDNOMETER", "BDCODTER", "BDCODPRODVINC", "BDAPEUNIMED"})
      EXPECT_NE(d->FindField(c), nullptr) << d->ClassName() << " " << c;
  // Bulk import: the session tables, stored under their short names (the exits' without "PRO").
  EXPECT_EQ(NomeFisico(TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(&wDono, false, true, true)->GetTableName()),
            "TMP_OKA_EMP_TMOVSAIIMPORI_TEMP");
  EXPECT_EQ(NomeFisico(TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(&wDono, false, true, true)->GetTableName()),
            "TMP_OKA_EMP_TMOVENTIMPORI_TEMP");
}

TEST(ImportacaoLinhasProdutoRegras, CSOSNParticipantAndFileKeys) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TImportacaoMovProSai w(&wDono);
  const struct {
    const char* CSOSN;
    const char* Reduzida;
    const char* CST;
  } cCSOSN[] = {{"201", "50", "070"}, {"201", "-1", "010"}, {"999", "-1", ""}, {"101", "50", "020"},
                {"500", "50", "060"}, {"300", "-1", "040"}, {"202", "-1", "030"}};
  for (const auto& c : cCSOSN) {
    w.SetCSTICMSLay(c.CSOSN);
    w.SetBCICMSRedLay(M(c.Reduzida));
    EXPECT_EQ(w.GetCorrelacaoCSOSNxCST(), c.CST) << c.CSOSN << " " << c.Reduzida;
  }
  // The participant type counts digits: a CNPJ with or without its mask is a legal entity.
  const struct {
    const char* Doc;
    int Tipo;
  } cTipos[] = {{"12.345.678/0001-90", 1}, {"12345678000190", 1}, {"123.456.789-01", 2}, {"12345678901", 2}, {"", 0}};
  for (const auto& c : cTipos) EXPECT_EQ(TImportacaoMovProPadrao::GetTipoParticipante(c.Doc), c.Tipo) << c.Doc;
  w.SetCodEmpLay(12);
  w.SetChaveLay(77);
  EXPECT_EQ(w.GetChaveListaOrdensArq("3", "5102", "P1"), "12.77.5102.P1.3");
  EXPECT_EQ(w.GetOrdemListaOrdensArq("3", "5102", "P1"), nullptr);
  // The relieved ICMS: an explicit choice decides; without one and without rows, into the discount.
  EXPECT_FALSE(w.SetLevaICMSDesoneradoNoDesconto(topSaida, nullptr, 0));
  EXPECT_TRUE(w.SetLevaICMSDesoneradoNoDesconto(topSaida, nullptr, 1));
  EXPECT_TRUE(w.SetLevaICMSDesoneradoNoDesconto(topSaida, nullptr, -1));
}

TEST(ImportacaoLinhasProdutoRegras, TheDifferentialMethodComesFromTheCompanyOrItsState) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("UPDATE TUF SET BDDIFALIQPOR = 0 WHERE BDSIGLAUF = 'PR'");
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) VALUES (5, 202401, 1)");
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) VALUES (6, 202401, NULL)");
  TComponent wDono(nullptr);
  TImportacaoMovProEnt w(&wDono);
  TOKA_EMP_TMOVPROENTMGR* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&wDono, false, true);
  w.SetDAOMovProd(P);
  const struct {
    int Emp;
    const char* UF;
    int Ref, Metodo;
  } cCasos[] = {{5, "PR", 202403, 1},   // the company's type, whatever its state
                {5, "PR", 202312, 0},   // before its parameters: the state's
                {6, "PR", 202403, 0},   // type null counts as by state
                {7, "PR", 202403, 0},   // no parameter row
                {7, "SP", 202403, -1}}; // a state without a method
  for (const auto& c : cCasos) EXPECT_EQ(w.GetDifAliqEstado(c.UF, 1, c.Ref, c.Emp), c.Metodo) << c.Emp << c.UF << c.Ref;
}


// ---- DAPI amounts of the lines (Minas Gerais) ------------------------------------------------------

TEST_F(ImportacaoLinhasProdutoEscrita, EachLineSplitsItsAmountsIntoTheItemsDapiRowsOnlyInMinasGerais) {
  // Company 5 in MG with an IPI configuration; company 1 in SP.
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCONFIPI) VALUES (5, 'MG', 3550308, 11, 1)");
  const struct {
    const char* Caso;
    int Emp, Nat;
    const char *CST, *Item, *Base, *Reduzida, *Despesas, *ST, *FCP, *IPI;
    bool ValoresDaNota;
    std::vector<std::string> Linhas;  // kind|DAPI code|value of the entry's rows
  } cCasos[] = {
      {"020 over its reduced base", 5, 5102000, "020", "100", "100", "60", "", "", "", "", false, {"1|3|40,00"}},
      // The accessory expenses given are those stored: counted once (110 - 60).
      {"expenses counted once", 5, 5102000, "020", "100", "100", "60", "10", "", "", "", false, {"1|3|50,00"}},
      {"no base: the line less discount", 5, 5102000, "040", "50", "", "", "", "", "", "", false, {"1|1|50,00"}},
      {"ST alone", 5, 5405000, "010", "100", "100", "", "", "12", "", "", false, {"2|6|12,00"}},
      {"ST with the withheld FCP", 5, 5405000, "010", "100", "100", "", "", "12", "1.50", "", false, {"2|6|13,50"}},
      {"IPI", 5, 5102000, "010", "100", "100", "", "", "", "", "7", false, {"2|8|7,00"}},
      // No base: the line and its IPI, the note's amount outside the ICMS base (as its C190 gives).
      {"no base with IPI", 5, 5102000, "040", "160", "", "", "", "", "", "10", false, {"1|1|160,00", "2|8|10,00"}},
      {"document's own DAPI values", 5, 5405000, "010", "100", "100", "", "", "12", "", "7", true, {}},
      {"outside MG", 1, 5405000, "020", "100", "100", "60", "", "12", "", "7", false, {}},
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int wNumero = 700;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++wNumero);
      Linha(c.Emp, k, c.Nat, c.Item);
      FProd->SetCSTICMSLay(c.CST);
      if (*c.Base) FProd->SetBCICMSLay(M(c.Base));
      if (*c.Reduzida) FProd->SetBCICMSRedLay(M(c.Reduzida));
      if (*c.Despesas) FProd->SetVlrDespAcessoriaLay(M(c.Despesas));
      if (*c.ST) FProd->SetVlrSTLay(M(c.ST));
      if (*c.FCP) FProd->SetFCPRETIDOLay(M(c.FCP));
      if (*c.IPI) FProd->SetVlrIPILay(M(c.IPI));
      FProd->SetImportouDapiValoresNF(c.ValoresDaNota);
      FProd->SetRegistro(false, true, false);
      ASSERT_TRUE(FProd->GetNovaLinha()) << c.Caso;
      std::vector<std::string> wLinhas;
      if (TOKA_EMP_TSTDAPIPADRAOMGR* D = FItem->GetDAOIsentasOutrasDapi())
        for (D->First(); !D->Eof(); D->Next())
          if (D->GetCHAVE() == k && D->GetCODEMP() == c.Emp)
            wLinhas.push_back(std::to_string(D->GetTIPOISEOUT()) + "|" + std::to_string(D->GetCODTIPODAPI()) + "|" +
                              D->GetVALOR().ToFixed(2));
      EXPECT_EQ(wLinhas, c.Linhas) << c.Caso << " (run " << wRun << ")";
    }
    Confirma();
  }
  // Both runs stored their rows, each under its own entry.
  EXPECT_EQ(Linhas("select count(*), sum(BDVALOR) from OKA_EMP_TMOVENTSTDAPI"),
            (std::vector<std::string>{"16|685,0000"}));
}

// ---- re-save after a CFOP exchange -------------------------------------------------------------------

class ImportacaoLinhasProdutoTroca : public ImportacaoLinhasProdutoEscrita {
protected:
  TOKA_EMP_TMOVPROENTC177MGR* C = nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* T = nullptr;

  void NovaExecucaoTroca() {
    NovaExecucao();
    // The item manager's own product lines, those the review's exchange works on.
    P = dynamic_cast<TOKA_EMP_TMOVPROENTMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
    ASSERT_NE(P, nullptr);
    FProd->SetDAOMovProd(P);
    C = TOKA_EMP_TMOVPROENTC177MGR::CreateMgr(P, true, true);
    P->AddAggregateDAO(C);
    C->CommandText("select * from OKA_EMP_TMOVPROENTC177 where 1 = 0");
  }

  // A line with its C177 row (deferred value = the line's marker).
  void LinhaC177(int prEmp, int prChave, int prNat, const char* prValor, const char* prIPI, const char* prMarca) {
    Linha(prEmp, prChave, prNat, prValor);
    FProd->SetCodProdLay(atoi(prMarca));
    if (*prIPI) FProd->SetVlrIPILay(M(prIPI));
    FProd->SetRegistro(false, true, false);
    TImportacaoLancamentoC177 w;
    w.setDaoC177(C);
    w.InicializaVariaveis();
    w.setCodEmpLay(prEmp);
    w.setChaveLay(prChave);
    w.setOrdemLay(FProd->GetOrdemLay());
    w.setOrdemProLay(FProd->GetOrdemProLay());
    w.SetVlrDiferidoLay(M(prMarca));
    w.SetRegistro();
  }

  // The review's scratch copy of the entry's lines.
  void CopiaTroca() {
    T = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FSessao, true, true);
    T->CarregaDaoTrocaCFOP(H, nullptr);
  }

  void Troca(TTipoLancamentoYK prTipo = tlEntrada) {
    auto* X = new TImportacaoTrocaCFOPProduto(FSessao);
    X->SetDaoLancamento(H);
    X->SetDaoLancProduto(T);
    X->SetTipoLanc(prTipo);
    X->Execute();
  }

  // item order|product order|nature|item value|link order of the entry's lines, with their C177 marker.
  std::vector<std::string> LinhasEntrada(int prChave) {
    std::vector<std::string> r;
    C->SetLigacaoMestreSuspensa(true);
    for (I->First(); !I->Eof(); I->Next())
      for (P->First(); !P->Eof(); P->Next()) {
        if (P->CampoInteiro("BDCHAVE") != prChave) continue;
        std::string w = P->CampoTexto("BDORDEM") + "|" + P->CampoTexto("BDORDEMPRO") + "|" + P->CampoTexto("BDCODNAT") +
                        "|" + P->FN("BDVLRITEM").AsCurrency().ToFixed(2) + "|" + P->CampoTexto("BDORDVINCPRO") + "|";
        for (C->First(); !C->Eof(); C->Next())
          if (C->CampoInteiro("BDCHAVE") == prChave && C->CampoInteiro("BDORDEM") == P->CampoInteiro("BDORDEM") &&
              C->CampoInteiro("BDORDEMPRO") == P->CampoInteiro("BDORDEMPRO"))
            w += std::to_string(static_cast<int>(C->GetVLRDIFERIDO()));
        r.push_back(w);
      }
    C->SetLigacaoMestreSuspensa(false);
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(ImportacaoLinhasProdutoTroca, WithoutExchangedLinesOnlyAWarningAndTheEntryStaysWhole) {
  NovaExecucaoTroca();
  const int k = Cabecalho(1, 950);
  LinhaC177(1, k, 5102000, "100", "", "11");
  const auto wAntes = LinhasEntrada(k);
  for (bool wVazia : {false, true}) {
    T = wVazia ? TOKA_EMP_TMOVPROENTMGR::CreateMgr(FSessao, true, true) : nullptr;
    const size_t n = FRoteiro.Dialogos().size();
    Troca();
    ASSERT_EQ(FRoteiro.Dialogos().size(), n + 1);
    EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Faltou setar o Dao de lançamento de produto de CFOP trocada!");
    EXPECT_EQ(LinhasEntrada(k), wAntes);
  }
  Confirma();
}

TEST_F(ImportacaoLinhasProdutoTroca, ExchangedLinesAreWrittenAgainWithTheirDetailsOnTheirNewOrders) {
  // The company adds IPI to the item value: the re-written line starts again from the original value.
  SQL("UPDATE TEMPRESAS SET BDSOMAIPIPROD = 'TRUE' WHERE BDCODEMP IN (1, 3)");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucaoTroca();
    for (int wEmp : {1, 3}) {
      const int k = Cabecalho(wEmp, 960);
      // Item 1 (5102): lines 11 and 12; item 2 (5405): line 13.
      LinhaC177(wEmp, k, 5102000, "100", "10", "11");
      LinhaC177(wEmp, k, 5102000, "200", "", "12");
      LinhaC177(wEmp, k, 5405000, "300", "", "13");
      ASSERT_EQ(LinhasEntrada(k), (std::vector<std::string>{"1|1|5102000|110,00|" + std::to_string(wEmp == 1 ? 1 : 4) + "|11",
                                                           "1|2|5102000|200,00|" + std::to_string(wEmp == 1 ? 2 : 5) + "|12",
                                                           "2|1|5405000|300,00|" + std::to_string(wEmp == 1 ? 3 : 6) + "|13"}));
      CopiaTroca();
      ASSERT_EQ(T->RecordCount(), 3);
      // Line 11 goes to 5405: 5405 becomes item 1 (11 then 13), 5102 item 2 (12). Line 12 leaves
      // (1,2) for (2,1) before line 13 leaves (2,1): each C177 row stays with its own line.
      T->First();
      T->Edit();
      T->FN("BDCODNATNOVA").SetAsInteger(5405000);
      T->Post();
      Troca();
      const std::string o1 = std::to_string(wEmp == 1 ? 1 : 4), o2 = std::to_string(wEmp == 1 ? 2 : 5),
                        o3 = std::to_string(wEmp == 1 ? 3 : 6);
      EXPECT_EQ(LinhasEntrada(k), (std::vector<std::string>{"1|1|5405000|110,00|" + o1 + "|11",
                                                           "1|2|5405000|300,00|" + o3 + "|13",
                                                           "2|1|5102000|200,00|" + o2 + "|12"}))
          << "company " << wEmp << ", run " << wRun;
      // The items follow their lines: 5405 with lines 11 and 13, 5102 with line 12. The accounting
      // value holds the document's IPI also where the company has no IPI configuration (its line's
      // IPI columns are cleared, the value of the operation is not).
      std::vector<std::string> wItens;
      for (I->First(); !I->Eof(); I->Next())
        wItens.push_back(I->CampoTexto("BDORDEM") + "|" + I->CampoTexto("BDCODNAT") + "|" +
                         I->FN("BDVLRCONTAB").AsCurrency().ToFixed(2));
      std::sort(wItens.begin(), wItens.end());
      EXPECT_EQ(wItens, (std::vector<std::string>{"1|5405000|410,00", "2|5102000|200,00"}))
          << "company " << wEmp;
    }
    Confirma();
  }
  // Stored: two runs of two companies, each entry with its three lines and C177 rows on them.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVPROENT"), (std::vector<std::string>{"12"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVPROENTC177 c where exists (select 1 from OKA_EMP_TMOVPROENT p "
                   "where p.BDCODEMP = c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and p.BDORDEM = c.BDORDEM "
                   "and p.BDORDEMPRO = c.BDORDEMPRO)"),
            (std::vector<std::string>{"12"}));
}

// ---- ICMS anticipation of Paraná ---------------------------------------------------------------------

TEST_F(ImportacaoLinhasProdutoEscrita, TheParanaAnticipationTakesARateOfZeroOnlyWithAnICMSOfZero) {
  // Companies 6 (Paraná rule) and 7 (ordinary rule) in PR; 2102 charges anticipation, 2949 not.
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDANTECIPAIMPOSTO, BDANTECIPICMS, BDCALCANTICMS) "
      "VALUES (6, 'PR', 3550308, 18, 'TRUE', 0, 'TRUE')");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDANTECIPAIMPOSTO, BDANTECIPICMS, BDCALCANTICMS) "
      "VALUES (7, 'PR', 3550308, 18, 'TRUE', 1, 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDANTICMS) VALUES (2102000, '2102', 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDANTICMS) VALUES (2949000, '2949', 'FALSE')");
  const struct {
    const char* Caso;
    int Emp, Nat;
    const char *Aliq, *ICMS;
    bool Aplica;
  } cCasos[] = {{"rate 12", 6, 2102000, "12", "12", true},
                {"rate 0 and ICMS 0", 6, 2102000, "0", "0", true},
                {"rate 0 with ICMS 10", 6, 2102000, "0", "10", false},
                {"no rate given", 6, 2102000, "", "", false},
                {"nature without anticipation", 6, 2949000, "12", "12", false},
                {"the ordinary rule", 7, 2102000, "12", "12", false},
                {"a company without anticipation", 1, 2102000, "12", "12", false}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int wNumero = 980;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++wNumero);
      Linha(c.Emp, k, c.Nat, "100");
      if (*c.Aliq) FProd->SetAliqICMSLay(M(c.Aliq));
      if (*c.ICMS) FProd->SetVlrICMSLay(M(c.ICMS));
      FProd->SetBCICMSLay(M("100"));
      FProd->SetRegistro(false, true, false);
      ASSERT_TRUE(FProd->GetNovaLinha()) << c.Caso;
      EXPECT_EQ(FProd->LancarAntecipacaoPR(), c.Aplica) << c.Caso << " (run " << wRun << ")";
    }
    Confirma();
  }
}

// The ordinary rule (BDANTECIPICMS 1): a line of a nature charging anticipation gets its row, with
// the merchandise value and the origin rate of the line; the Paraná rule's company, a nature without
// anticipation and a company without anticipation get none. Two runs.
TEST_F(ImportacaoLinhasProdutoEscrita, TheOrdinaryAnticipationWritesTheLinesRowOnlyUnderItsRule) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDANTECIPAIMPOSTO, BDANTECIPICMS, BDCALCANTICMS) "
      "VALUES (6, 'PR', 3550308, 18, 'TRUE', 0, 'TRUE')");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDANTECIPAIMPOSTO, BDANTECIPICMS, BDCALCANTICMS) "
      "VALUES (7, 'PR', 3550308, 18, 'TRUE', 1, 'TRUE')");
  // The internal rate of the state of the company's city.
  SQL("UPDATE TUF SET BDALIQINT = 18 WHERE BDCODUF = (SELECT BDCODUF FROM TCIDADE WHERE BDCODCID = 3550308)");
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (7, 202401)");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDANTICMS) VALUES (2102000, '2102', 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDANTICMS) VALUES (2949000, '2949', 'FALSE')");
  const struct {
    const char* Caso;
    int Emp, Nat;
    bool Linha;
  } cCasos[] = {{"ordinary rule", 7, 2102000, true},
                {"nature without anticipation", 7, 2949000, false},
                {"the Paraná rule", 6, 2102000, false},
                {"a company without anticipation", 1, 2102000, false}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    auto* A = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(A);
    FProd->SetDAOAntImposto(A);
    int wNumero = 960;
    for (const auto& c : cCasos) {
      const int k = Cabecalho(c.Emp, ++wNumero);
      Linha(c.Emp, k, c.Nat, "100");
      FProd->SetAliqICMSLay(M("12"));
      FProd->SetVlrICMSLay(M("12"));
      FProd->SetBCICMSLay(M("100"));
      FProd->SetRegistro(false, true, false);
      ASSERT_TRUE(FProd->GetNovaLinha()) << c.Caso;
      // The manager shows the rows of the current item.
      EXPECT_EQ(A->RecordCount() > 0, c.Linha) << c.Caso << " (run " << wRun << ")";
      if (c.Linha && A->RecordCount() > 0) {
        A->Last();
        EXPECT_EQ(A->GetCHAVE(), k);
        EXPECT_EQ(A->GetORDEM(), 1);
        EXPECT_EQ(A->GetVLRMERC(), M("100"));
        EXPECT_EQ(A->GetALIQORIGEM(), M("12"));
      }
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select a.BDCODEMP, m.BDNUMDOCINI, a.BDORDEM, a.BDALIQORIGEM from OKA_EMP_TMOVENTANTIMP a join "
                   "OKA_EMP_TMOVENT m on (m.BDCODEMP = a.BDCODEMP and m.BDCHAVE = a.BDCHAVE) order by m.BDCHAVE"),
            (std::vector<std::string>{"7|961|1|12,0000", "7|961|1|12,0000"}));
}

TEST_F(ImportacaoLinhasProdutoSaida, AnExitLineChoosesItsDapiBaseByTheReducedAmountAloneAndSubtractsNoFreight) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (5, 'MG', 3550308, 11)");
  const struct {
    const char* Caso;
    const char *Base, *Reduzida, *Frete;
    std::vector<std::string> Linhas;  // kind|DAPI code|value
  } cCasos[] = {// CST 020 without a reduced base compares with the base: nothing exceeds it.
                {"020 without reduced base", "100", "", "", {}},
                {"020 over its reduced base", "100", "60", "", {"1|3|40,00"}},
                // The freight given is not subtracted on exits (the line's own freight is not in it).
                {"freight given", "100", "60", "10", {"1|3|40,00"}}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucaoSaida();
    int wNumero = 990;
    for (const auto& c : cCasos) {
      const int k = Nota(5, ++wNumero);
      LinhaSaida(5, k, "100");
      FSai->SetCSTICMSLay("020");
      FSai->SetBCICMSLay(M(c.Base));
      if (*c.Reduzida) FSai->SetBCICMSRedLay(M(c.Reduzida));
      if (*c.Frete) FSai->SetVlrFreteLay(M(c.Frete));
      FSai->SetRegistro(false, true, false);
      ASSERT_TRUE(FSai->GetNovaLinha()) << c.Caso;
      std::vector<std::string> wLinhas;
      if (TOKA_EMP_TSTDAPIPADRAOMGR* D = FItemS->GetDAOIsentasOutrasDapi())
        for (D->First(); !D->Eof(); D->Next())
          if (D->GetCHAVE() == k)
            wLinhas.push_back(std::to_string(D->GetTIPOISEOUT()) + "|" + std::to_string(D->GetCODTIPODAPI()) + "|" +
                              D->GetVALOR().ToFixed(2));
      EXPECT_EQ(wLinhas, c.Linhas) << c.Caso << " (run " << wRun << ")";
    }
    ConfirmaSaida();
  }
}

TEST_F(ImportacaoLinhasProdutoTroca, TheNatureTotalsFollowOnlyLinesWithANewNatureAndOnlyTotalsThatExist) {
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (6102000, '6102', 'FALSE')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucaoTroca();
    const int k = Cabecalho(1, 970);
    LinhaC177(1, k, 5102000, "100", "", "21");
    LinhaC177(1, k, 5102000, "50", "", "22");
    LinhaC177(1, k, 5102000, "25", "", "23");
    auto* L = new TStringList(true);
    const std::string wBase = "1;" + std::to_string(k) + ";";
    for (auto [n, v] : {std::pair{"5102000", "175"}, std::pair{"5405000", "0"}}) {
      auto* t = new TItemTotCFOP;
      t->FTotal = M(v);
      L->AddObject(wBase + n, t);
    }
    H->SetTotalizadorCFOP(L);
    CopiaTroca();
    // Line 21 to 5405, line 22 without a new nature, line 23 to 6102 (no total of its own).
    const int cNovas[] = {5405000, 0, 6102000};
    int i = 0;
    for (T->First(); !T->Eof(); T->Next(), ++i) {
      T->Edit();
      T->FN("BDCODNATNOVA").SetAsInteger(cNovas[i]);
      T->Post();
    }
    Troca();
    std::vector<std::string> wTotais;
    for (int j = 0; j < L->Count(); ++j)
      wTotais.push_back((*L)[j] + "=" + dynamic_cast<TItemTotCFOP*>(L->Objects(j))->FTotal.ToFixed(2));
    EXPECT_EQ(wTotais, (std::vector<std::string>{wBase + "5102000=50,00", wBase + "5405000=100,00"})) << "run " << wRun;
    // Each run's writer numbers its links from 1; the re-written lines keep theirs.
    EXPECT_EQ(LinhasEntrada(k), (std::vector<std::string>{"1|1|5405000|100,00|1|21", "2|1|5102000|50,00|2|22",
                                                         "3|1|6102000|25,00|3|23"}));
    Confirma();
  }
}

}  // namespace ImportacaoLinhasProdutoEscritaTest_

namespace ImportacaoLinhasProdutoEscritaTest_ {

// Returns of sales received with credit: the incoming line writer with the entry item writer the
// importers use, the importer's adjustment and link managers, two runs.
class ImportacaoAjusteDevolucao : public ImportacaoLinhasProdutoEscrita {
protected:
  TImportacaoItemLancamentoEntrada* FItemEnt = nullptr;
  TOKA_EMP_TAJUAPUPCM220620MGR* A = nullptr;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* V = nullptr;

  void NovaExecucaoDevolucao() {
    NovaExecucao();
    FItemEnt = new TImportacaoItemLancamentoEntrada(FSessao);
    FItemEnt->SetDAOItem(I);
    FItemEnt->SetDAOLancPadrao(H);
    FProd->SetImportacaoItemPadrao(FItemEnt);
    A = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FSessao, true, true);
    V = TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR::CreateMgr(FSessao, true, true);
    H->SetOKA_EMP_TAJUM220620DAO(A);
    H->SetTOL_OKA_EMP_TAJUENTAPUPCM220620DAO(V);
    FProd->SetDAOAjusteM220620(A);
    FProd->SetDAOVinculoM220620(V);
  }

  // One returned line (PIS CST, rates and values) of entry prChave, then the adjustment step.
  void LinhaDevolucao(int prEmp, int prChave, int prNat, const char* prCST, const char* prAliqPIS, const char* prPIS,
                      const char* prCOF, int prNumDoc) {
    Linha(prEmp, prChave, prNat, "100");
    FProd->SetCSTPISLay(prCST);
    FProd->SetBCPISLay(M("100"));
    FProd->SetAliqPISLay(M(prAliqPIS));
    FProd->SetVlrPISLay(M(prPIS));
    FProd->SetBCCofinsLay(M("100"));
    FProd->SetAliqCofinsLay(M("7.60"));
    FProd->SetVlrCofinsLay(M(prCOF));
    FProd->SetRegistro(false, true, false);
    ASSERT_TRUE(FProd->GetNovaLinha());
    FProd->SetAjusteAutomaticoM220620(prNumDoc, prEmp, "Cliente", "1", EncodeDate(2024, 3, 5));
  }

  // company|entry number|code|PIS rate|COFINS rate|PIS|COFINS|reference|description, and the links
  // as company|entry number|adjustment row.
  std::vector<std::string> Ajustes() {
    std::vector<std::string> r;
    for (A->First(); !A->Eof(); A->Next()) {
      std::string wNumero = "?";
      if (H->SearchKey("BDCODEMP;BDCHAVE", {Variant(A->GetCODEMP()), Variant(A->GetCHAVE())}))
        wNumero = H->CampoTexto("BDNUMDOCINI");
      r.push_back(std::to_string(A->GetCODEMP()) + "|" + wNumero + "|" + std::to_string(A->GetCODCSOCIAL()) + "|" +
                  A->GetALIQPIS().ToFixed(2) + "|" + A->GetALIQCOFINS().ToFixed(2) + "|" + A->GetVLRAJUPIS().ToFixed(2) +
                  "|" + A->GetVLRAJUCOFINS().ToFixed(2) + "|" + std::to_string(A->GetREFERENCIA()) + "|" +
                  A->GetDESCRICAO());
      bool wLigado = false;
      for (V->First(); !V->Eof(); V->Next())
        wLigado = wLigado || (V->GetCODEMP() == A->GetCODEMP() && V->GetCHAVE() == A->GetCHAVE() &&
                              V->GetCHAVEM220620() == A->GetCHAVE220());
      if (!wLigado) r.back() += " (sem vínculo)";
    }
    std::sort(r.begin(), r.end());
    return r;
  }
};

// Two lines of one returned note add into one adjustment (code 8) with one link; a PIS rate of 0.65
// gives code 7; another entry of the same number (another customer's return) gets its own; a nature
// that is no return, another CST, a company without credit on returns and a cancelled entry get none.
TEST_F(ImportacaoAjusteDevolucao, ReturnsOfOneEntryAddUpAndEachEntryKeepsItsOwnAdjustment) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (8, 'Credito', 3550308, 26)");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (9, 'Sem credito', 3550308, 26)");
  SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCREDITODEV) "
      "VALUES (8, 1, 202401, 1, TRUE)");
  SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCREDITODEV) "
      "VALUES (9, 1, 202401, 0, TRUE)");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1202000, '1202', 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1949000, '1949', 'FALSE')");
  const std::string d = " - ajuste referente nota de devolução NF-e 100 série 1 - Cliente";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucaoDevolucao();
    const int k1 = Cabecalho(8, 100);
    LinhaDevolucao(8, k1, 1202000, "50", "1.65", "1.65", "7.60", 100);
    LinhaDevolucao(8, k1, 1202000, "98", "1.65", "1.00", "4.00", 100);
    LinhaDevolucao(8, k1, 1202000, "50", "0.65", "0.65", "7.60", 100);
    LinhaDevolucao(8, k1, 1202000, "01", "1.65", "1.65", "7.60", 100);
    const int k2 = Cabecalho(8, 101);
    LinhaDevolucao(8, k2, 1202000, "50", "1.65", "2.00", "3.00", 100);
    const int k3 = Cabecalho(8, 102);
    LinhaDevolucao(8, k3, 1949000, "50", "1.65", "1.65", "7.60", 102);
    const int k4 = Cabecalho(9, 103);
    LinhaDevolucao(9, k4, 1202000, "50", "1.65", "1.65", "7.60", 103);
    const int k5 = Cabecalho(8, 104, "55", 2);
    LinhaDevolucao(8, k5, 1202000, "50", "1.65", "1.65", "7.60", 104);
    EXPECT_EQ(Ajustes(), (std::vector<std::string>{"8|100|7|0,65|7,60|0,65|7,60|202403|Empresa 8" + d,
                                                   "8|100|8|1,65|7,60|2,65|11,60|202403|Empresa 8" + d,
                                                   "8|101|8|1,65|7,60|2,00|3,00|202403|Empresa 8" + d}))
        << wRun;
    EXPECT_EQ(V->RecordCount(), 3) << wRun;
    Confirma();
  }
}

}  // namespace ImportacaoLinhasProdutoEscritaTest_
