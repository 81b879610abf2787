// Values of the DASN report taken from the other accounting software's file: when the file is
// read, December rows of quadros 2 and 3, the per-state amounts, the value read with a decimal
// comma, a bad line, and the message when nothing was used.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class DasnBrisa_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresas = nullptr;
  TEdit_Codigo_Search_KVT* FPlano = nullptr;
  TEdit_Date_Padrao_KVT* FIni = nullptr;
  TEdit_Date_Padrao_KVT* FFim = nullptr;
  TRadioGroup_Padrao_KVT* FContabil = nullptr;
  TEdit_Diretorio_Padrao_KVT* FArquivo = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  std::string FCaminho;

  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED) VALUES (1, 'Matriz', 'M1', NULL, 1)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED) VALUES (2, 'Filial', 'F2', 1, 1)");
    Sql("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODIBGE) VALUES (10, 'Curitiba', 4106902)");
    Form(2, 8, "1", "Receita", "1");
    Form(2, 16, "2", "Receita 16", "1");
    Form(2, 2, "3", "Nunca do arquivo", "1");
    Form(3, 5, "05", "Item cinco", "1");
    Form(3, 12, "12", "Entradas de outros estados", "0");
    TRegistroFuncoesFormula::Registra("ZERO_T40", [](const std::vector<Variant>&, const TContextoFormula&) {
      return Variant(0.0);
    });
    FEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresas->SetSelecionados({1});
    FEmpresas->SetMultiplaSelecao(true);
    FPlano = new TEdit_Codigo_Search_KVT(FDono.get());
    FPlano->SetValor(1);
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetReferencia(true);
    FIni->SetText("12/2024");
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetReferencia(true);
    FFim->SetText("12/2024");
    FContabil = new TRadioGroup_Padrao_KVT(FDono.get());
    FContabil->SetItemIndex(2);
    FArquivo = new TEdit_Diretorio_Padrao_KVT(FDono.get());
    FLista = new TInconsistencias_KVT(FDono.get());
    FCaminho = (std::filesystem::temp_directory_path() / ("brisa_t40_" + std::to_string(::getpid()) + ".txt")).string();
    Arquivo({"2024|M1||8|1.234,56|||", "2024|M1|F2|5|7,5||", "2024|M1|F2|12|10,00||PR",
             "2024|M1|F2|12|2,50||PR", "2024|M1|F2|12|1,00||SP", "2024|M1|M1|12|4,00|4106902|SC"});
    FArquivo->SetText(FCaminho);
  }
  void TearDown() override {
    TRegistroFuncoesFormula::Remove("ZERO_T40");
    std::remove(FCaminho.c_str());
  }

  void Form(int q, int c, const std::string& item, const std::string& desc, const std::string& f) {
    Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, " + std::to_string(q) + ", " + std::to_string(c) + ", '" + item +
        "', '" + desc + "', '" + f + "', 'FALSE')");
  }
  void Arquivo(const std::vector<std::string>& prLinhas) {
    std::ofstream w(FCaminho);
    for (const auto& l : prLinhas) w << l << "\n";
  }

  TOKA_REL_RELATORIO_CONF* Relatorio(int prOpcao) {
    TOKA_REL_RELATORIO_CONF* r = TOKA_REL_RELATORIO_CONF::CreateMgr(FDono.get(), true);
    r->iniciaComponentes();
    r->SetCampoClientDataSetTotUF(nullptr);
    r->SetCampoClientDataSetISS(nullptr);
    r->SetCampoClientDataSetComunTrans(nullptr);
    r->SetCampoClientDataSetTotPRuralUF(nullptr);
    r->SetEmpresa(FEmpresas);
    r->SetPlanoConfiguracao(FPlano);
    r->SetRefInicial(FIni);
    r->SetRefFinal(FFim);
    FContabil->SetItemIndex(prOpcao);
    r->SetContabil(FContabil);
    r->SetContabilItemIndex(prOpcao);
    r->SetArquivo(FArquivo);
    r->SetInconsistencias(FLista);
    return r;
  }

  // (quadro, field, ordering, value) of the work table rows of a company.
  std::vector<std::tuple<int, int, std::string, double>> Linhas(int prEmp) {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("select * from OKA_REL_CONS_ANUAL_CONF where BDCODEMP = " + std::to_string(prEmp) +
                       " order by BDCODQPLACONSCONF, BDORDEM, BDVALOR",
                   eaOpen);
    std::vector<std::tuple<int, int, std::string, double>> r;
    for (w->First(); !w->Eof(); w->Next())
      r.emplace_back(w->FN("BDCODQPLACONSCONF").AsInteger(), w->FN("BDORDEM").AsInteger(), w->FN("BDORDENACAO").AsString(),
                     w->FN("BDVALOR").AsFloat());
    return r;
  }
  int Contagem(int prEmp, int q, int c) {
    int n = 0;
    for (const auto& l : Linhas(prEmp))
      if (std::get<0>(l) == q && std::get<1>(l) == c) ++n;
    return n;
  }
};

TEST_F(DasnBrisa_T40, OpcaoZeroNuncaLeOArquivo) {
  auto* r = Relatorio(0);
  r->Execute(FDono.get());
  EXPECT_TRUE(r->ClientDataSetBrisa()->IsEmpty());
  EXPECT_TRUE(FResp.Dialogos().empty());
  EXPECT_EQ(Contagem(1, 2, 8), 1);
}

TEST_F(DasnBrisa_T40, DezembroTomaOsValoresDoArquivo) {
  auto* r = Relatorio(2);
  r->Execute(FDono.get());
  ASSERT_EQ(r->ClientDataSetBrisa()->RecordCount(), 6);
  // The head office's code 8 fills fields 8 and 16, each as a further row with the same ordering
  // key; fields 2 and 3 never come from the file.
  for (int wCampo : {8, 16}) {
    std::vector<double> wValores;
    std::vector<std::string> wChaves;
    for (const auto& l : Linhas(1))
      if (std::get<0>(l) == 2 && std::get<1>(l) == wCampo) {
        wValores.push_back(std::get<3>(l));
        wChaves.push_back(std::get<2>(l));
      }
    ASSERT_EQ(wValores.size(), 2u) << wCampo;
    EXPECT_DOUBLE_EQ(wValores[1], 1234.56) << wCampo;
    EXPECT_EQ(wChaves[0], wChaves[1]);
  }
  EXPECT_EQ(Contagem(1, 2, 2), 1);
  // Item "05" is looked up as 5 for the branch.
  std::vector<double> wItem5;
  for (const auto& l : Linhas(2))
    if (std::get<0>(l) == 3 && std::get<1>(l) == 5) wItem5.push_back(std::get<3>(l));
  EXPECT_EQ(wItem5, (std::vector<double>{1, 7.5}));
  // Field 12: the branch's two PR rows in one row, SP apart; the run total once per row.
  TClientDataSet* e = r->ClientDataSetTotEntUF();
  ASSERT_TRUE(e->FindKey({Variant(2), Variant("PR")}));
  EXPECT_EQ(e->AsCurrency("BDVALOR"), Currency(12.5));
  ASSERT_TRUE(e->FindKey({Variant(2), Variant("SP")}));
  EXPECT_EQ(e->AsCurrency("BDVALOR"), Currency(1));
  ASSERT_TRUE(e->FindKey({Variant(1), Variant("SC")}));
  EXPECT_EQ(r->GetTotEntUF(), Currency(17.5));
  EXPECT_TRUE(FResp.Dialogos().empty());
}

TEST_F(DasnBrisa_T40, SemDezembroAvisaQueNadaFoiUsado) {
  FIni->SetText("01/2024");
  FFim->SetText("06/2024");
  Relatorio(1)->Execute(FDono.get());
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Não foram encontrados dados no arquivo do Brisa para essa empresa!");
}

TEST_F(DasnBrisa_T40, LinhaRuimParaANumeradaSemApagarResultados) {
  Arquivo({"2024|M1||8|10,00|||", "2024|M1||8|dez reais|||"});
  Sql("INSERT INTO OKA_REL_CONS_ANUAL_CONF (BDCODEMP, BDREF) VALUES (99, 202312)");
  try {
    Relatorio(1)->Execute(FDono.get());
    FAIL();
  } catch (const Exception& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("linha 2: valor inválido \"dez reais\""), std::string::npos) << m;
  }
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_REL_CONS_ANUAL_CONF").AsInteger(), 1);
}

}  // namespace

namespace {

TEST_F(DasnBrisa_T40, ISSRetidoPorCidadeEAtualizacaoDaLinhaDeTotal) {
  Sql("UPDATE TCIDADE SET BDCODUF = 18, BDCODFED = 7535 WHERE BDCODCID = 10");
  auto wServico = [this](int prChave, int prTipLan, int prSit, const char* prISS) {
    Sql("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDCODCID, BDTIPLAN, BDCODSITNF) VALUES (2, " +
        std::to_string(prChave) + ", '2024-12-10', 10, " + std::to_string(prTipLan) + ", " + std::to_string(prSit) + ")");
    Sql("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDISSRET) VALUES (2, " + std::to_string(prChave) + ", " +
        prISS + ")");
  };
  wServico(1, 0, 0, "12.5");
  wServico(2, 0, 0, "2.5");
  wServico(3, 1, 0, "100");  // another kind of service entry
  wServico(4, 0, 2, "100");  // cancelled
  wServico(5, 0, 0, "0");
  Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (19, 'ISS', 19)");
  Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 19, 40, '14', 'ISS retido', '0', 'FALSE')");
  auto* r = Relatorio(0);
  r->Execute(FDono.get());
  TClientDataSet* d = r->ClientDataSetISS();
  ASSERT_EQ(d->RecordCount(), 1);
  d->First();
  EXPECT_EQ(d->AsInteger("BDCODEMP"), 2);
  EXPECT_EQ(d->AsString("BDCIDADE"), "Curitiba");
  EXPECT_EQ(d->AsString("BDUF"), "PR");
  EXPECT_EQ(d->AsInteger("BDCODFED"), 7535);
  EXPECT_EQ(d->AsCurrency("BDVALOR"), Currency(15));
  // The December total row of the establishment (ordering 16, item 14, quadro of type 19).
  Sql("INSERT INTO OKA_REL_CONS_ANUAL_CONF (BDCODEMP, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDREF, BDORDEM, BDORDENACAO, "
      "BDVALOR) VALUES (2, 1, 19, 202412, 40, '16', 0)");
  r->pGetISS({2});
  EXPECT_DOUBLE_EQ(FBanco.Conexao()
                       .ValorSQL("SELECT BDVALOR FROM OKA_REL_CONS_ANUAL_CONF WHERE BDCODQPLACONSCONF = 19 AND BDCODEMP = 2")
                       .AsFloat(),
                   15);
}

}  // namespace

namespace {

// The file's totals stay with the establishment they were read for: each total row takes its own
// company's, and communication never takes the transport total.
TEST_F(DasnBrisa_T40, TotaisDoArquivoPorEstabelecimento) {
  Form(3, 16, "16", "Transporte", "0");
  Arquivo({"2024|M1|F2|12|10,00||PR", "2024|M1|F2|12|2,50||PR", "2024|M1|M1|12|4,00||SC",
           "2024|M1|F2|16|9,00|4106902|PR"});
  Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (19, 'Listas', 19)");
  Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 19, 40, '12', 'Entradas', '0', 'FALSE')");
  Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 19, 41, '15', 'Comunicação', '0', 'FALSE')");
  Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 19, 42, '16', 'Transporte', '0', 'FALSE')");
  auto* r = Relatorio(1);
  r->Execute(FDono.get());
  EXPECT_EQ(r->GetTotEntUF(), Currency(16.5));
  EXPECT_EQ(r->GetTotEntUF(1), Currency(4));
  EXPECT_EQ(r->GetTotEntUF(2), Currency(12.5));
  EXPECT_EQ(r->GetTotTrans(2), Currency(9));
  auto wLinha = [this](int e, int c, const char* o) {
    Sql("INSERT INTO OKA_REL_CONS_ANUAL_CONF (BDCODEMP, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDREF, BDORDEM, BDORDENACAO, "
        "BDVALOR) VALUES (" + std::to_string(e) + ", 1, 19, 202412, " + std::to_string(c) + ", '" + o + "', -1)");
  };
  auto wValor = [this](int e, int c, const char* o) {
    return FBanco.Conexao()
        .ValorSQL("SELECT BDVALOR FROM OKA_REL_CONS_ANUAL_CONF WHERE BDCODQPLACONSCONF = 19 AND BDCODEMP = " +
                  std::to_string(e) + " AND BDORDEM = " + std::to_string(c) + " AND BDORDENACAO = '" + o + "'")
        .AsFloat();
  };
  wLinha(1, 40, "14");
  wLinha(2, 40, "14");
  wLinha(2, 41, "17");
  wLinha(2, 42, "18");
  r->pCalcTotUF("E", {1, 2});
  r->pGetComunTrans({1, 2}, r->ClientDataSetComun(), "17", {20, 21});
  r->pGetComunTrans({1, 2}, r->ClientDataSetTrans(), "18", {18, 19});
  EXPECT_DOUBLE_EQ(wValor(1, 40, "14"), 4);
  EXPECT_DOUBLE_EQ(wValor(2, 40, "14"), 12.5);
  EXPECT_DOUBLE_EQ(wValor(2, 41, "17"), -1);
  EXPECT_DOUBLE_EQ(wValor(2, 42, "18"), 9);
}

}  // namespace
