// Totals of the DASN report by state and city: notes of other states per company (the
// destination of a transport document under an ICMS configuration, internal operations),
// purchases from rural producers as registered in the note's month, communication and transport
// bases by city, and the total rows of the work table written per company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class DasnTotais_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresas = nullptr;
  TEdit_Codigo_Search_KVT* FPlano = nullptr;
  TEdit_Date_Padrao_KVT* FIni = nullptr;
  TEdit_Date_Padrao_KVT* FFim = nullptr;
  TRadioGroup_Padrao_KVT* FContabil = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;

  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Cidade(int prCodigo, const std::string& prNome, const std::string& prUF, int prFed) {
    Sql("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODFED) SELECT " + std::to_string(prCodigo) + ", '" +
        prNome + "', BDCODUF, " + std::to_string(prFed) + " FROM TUF WHERE BDSIGLAUF = '" + prUF + "'");
  }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    Cidade(10, "Curitiba", "PR", 7535);
    Cidade(20, "Sao Paulo", "SP", 7107);
    Cidade(30, "Joinville", "SC", 8179);
    Cidade(40, "Exterior", "EX", 9999);
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED, BDCODCID) "
        "VALUES (1, 'Matriz', 'M1', NULL, 1, 10)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED, BDCODCID, BDCODCONFICMSSPED) "
        "VALUES (2, 'Filial', 'F2', 1, 1, 10, 1)");
    Sql("INSERT INTO OKA_BASE_TCONFDASN VALUES (1, 'Plano')");
    Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (2, 'Quadro 2', 1)");
    Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (3, 'Quadro 3', 1)");
    Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (19, 'Listas', 19)");
    Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 2, 1, '1', 'Receita', '1', 'FALSE')");
    Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 3, 1, '1', 'Item', '1', 'FALSE')");
    int wCampo = 40;
    for (const char* i : {"12", "13", "15", "16", "20"})
      Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, 19, " + std::to_string(wCampo++) + ", '" + i +
          "', 'Lista', '0', 'FALSE')");
    FEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresas->SetMultiplaSelecao(true);
    FEmpresas->SetSelecionados({1});
    FPlano = new TEdit_Codigo_Search_KVT(FDono.get());
    FPlano->SetValor(1);
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetReferencia(true);
    FIni->SetText("12/2024");
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetReferencia(true);
    FFim->SetText("12/2024");
    FContabil = new TRadioGroup_Padrao_KVT(FDono.get());
    FContabil->SetItemIndex(0);
    FLista = new TInconsistencias_KVT(FDono.get());
  }

  TOKA_REL_RELATORIO_CONF* Relatorio(bool prIgnoraOPInterna = false) {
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
    r->SetContabil(FContabil);
    r->SetContabilItemIndex(0);
    r->SetInconsistencias(FLista);
    r->SetIgnoraOPInterna(prIgnoraOPInterna);
    return r;
  }

  void Terceiro(int prCodigo, int prCidade, const std::string& prCGC = "00.000.000/0001-00",
                const std::string& prRural = "FALSE") {
    Sql("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDPRURALTER) VALUES (" +
        std::to_string(prCodigo) + ", 'T', '" + prCGC + "', " + (prCidade ? std::to_string(prCidade) : "NULL") + ", '" +
        prRural + "')");
  }
  void Entrada(int prEmp, int prChave, int prTerceiro, const std::string& prValor, int prSit = 0,
               const std::string& prOPInterna = "FALSE") {
    Sql("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDDATAEMISSAO, BDDATAENTRADAENT, BDREFLAN, "
        "BDVALORNOTA, BDCODSITNF, BDOPINTERNA) VALUES (" + std::to_string(prEmp) + ", " + std::to_string(prChave) +
        ", " + std::to_string(prTerceiro) + ", '2024-12-05', '2024-12-06', 202412, " + prValor + ", " +
        std::to_string(prSit) + ", '" + prOPInterna + "')");
  }
  void Saida(int prEmp, int prChave, int prCidade, const std::string& prValor, int prCidDest = 0, int prSit = 0) {
    Sql("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDREFLAN, BDVALORNOTA, BDCODSITNF, BDCODCID) "
        "VALUES (" + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", '2024-12-10', 202412, " + prValor +
        ", " + std::to_string(prSit) + ", " + std::to_string(prCidade) + ")");
    if (prCidDest)
      Sql("INSERT INTO OKA_EMP_TD100SAI (BDCODEMP, BDCHAVE, BDCIDDEST) VALUES (" + std::to_string(prEmp) + ", " +
          std::to_string(prChave) + ", " + std::to_string(prCidDest) + ")");
  }
  // A total row of the work table (quadro 19, the field of the item) with a value to be replaced.
  void LinhaTotal(int prEmp, int prRef, int prCampo, const std::string& prOrdenacao) {
    Sql("INSERT INTO OKA_REL_CONS_ANUAL_CONF (BDCODEMP, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDREF, BDORDEM, "
        "BDORDENACAO, BDVALOR) VALUES (" + std::to_string(prEmp) + ", 1, 19, " + std::to_string(prRef) + ", " +
        std::to_string(prCampo) + ", '" + prOrdenacao + "', -1)");
  }
  // The value of the total row that LinhaTotal wrote (the run's own rows have other orderings).
  double ValorTotal(int prEmp, int prRef, int prCampo) {
    return FBanco.Conexao()
        .ValorSQL("SELECT BDVALOR FROM OKA_REL_CONS_ANUAL_CONF WHERE BDCODQPLACONSCONF = 19 AND BDCODEMP = " +
                  std::to_string(prEmp) + " AND BDREF = " + std::to_string(prRef) + " AND BDORDEM = " +
                  std::to_string(prCampo) + " AND CHAR_LENGTH(BDORDENACAO) = 2 AND BDORDENACAO >= '14'")
        .AsFloat();
  }
  static Currency Valor(TClientDataSet* d, const std::vector<Variant>& prChave, const char* prCampo = "BDVALOR") {
    return d->FindKey(prChave) ? d->AsCurrency(prCampo) : Currency(-1);
  }
};

TEST_F(DasnTotais_T40, NotasDeOutrosEstadosPorEmpresaEEstado) {
  Terceiro(1, 20);  // SP
  Terceiro(2, 10);  // PR, the company's own state
  Terceiro(3, 40);  // abroad
  Entrada(2, 1, 1, "100");
  Entrada(2, 2, 2, "50");
  Entrada(2, 3, 3, "70");
  Entrada(2, 4, 1, "30", 0, "TRUE");
  Entrada(2, 5, 1, "999", 2);  // cancelled
  Entrada(1, 6, 1, "10");
  Saida(2, 1, 20, "200");
  Saida(2, 2, 10, "40", 30);  // to SC under the branch's ICMS configuration
  Saida(2, 3, 30, "60", 30);  // destination in the state of the note's city
  Saida(1, 4, 10, "80", 30);  // the head office has no ICMS configuration: its own state
  for (bool wIgnora : {false, true}) {
    SCOPED_TRACE(wIgnora);
    Sql("DELETE FROM OKA_REL_CONS_ANUAL_CONF");
    auto* r = Relatorio(wIgnora);
    r->Execute(FDono.get());
    TClientDataSet* e = r->ClientDataSetTotEntUF();
    EXPECT_EQ(e->RecordCount(), 2);
    EXPECT_EQ(Valor(e, {Variant(2), Variant("SP")}), Currency(wIgnora ? 100 : 130));
    EXPECT_EQ(Valor(e, {Variant(1), Variant("SP")}), Currency(10));
    TClientDataSet* s = r->ClientDataSetTotSaiUF();
    EXPECT_EQ(s->RecordCount(), 2);
    EXPECT_EQ(Valor(s, {Variant(2), Variant("SP")}), Currency(200));
    EXPECT_EQ(Valor(s, {Variant(2), Variant("SC")}), Currency(40));
    // Each company's December total row takes its own sum; an earlier month's row is left.
    LinhaTotal(1, 202412, 40, "14");
    LinhaTotal(2, 202412, 40, "14");
    LinhaTotal(2, 202411, 40, "14");
    LinhaTotal(2, 202412, 41, "15");
    r->pCalcTotUF("E", {1, 2});
    r->pCalcTotUF("S", {1, 2});
    EXPECT_DOUBLE_EQ(ValorTotal(1, 202412, 40), 10);
    EXPECT_DOUBLE_EQ(ValorTotal(2, 202412, 40), wIgnora ? 100 : 130);
    EXPECT_DOUBLE_EQ(ValorTotal(2, 202411, 40), -1);
    EXPECT_DOUBLE_EQ(ValorTotal(2, 202412, 41), 240);
  }
}

TEST_F(DasnTotais_T40, ProdutorRuralComoCadastradoNoMesDaNota) {
  Terceiro(1, 20, "123.456.789-01", "TRUE");
  Terceiro(2, 20, "12.345.678/0001-90", "TRUE");  // a company: not a rural producer's CPF
  Terceiro(3, 0, "987.654.321-00", "TRUE");       // without city
  Terceiro(4, 20, "111.222.333-44", "FALSE");
  // From November on, participant 1 is registered in Joinville.
  Sql("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCODCID) VALUES (1, 202411, 'T', 30)");
  Entrada(2, 1, 1, "100");
  Entrada(2, 2, 1, "20");
  Entrada(2, 3, 2, "500");
  Entrada(2, 4, 3, "500");
  Entrada(2, 5, 4, "500");
  auto* r = Relatorio();
  r->Execute(FDono.get());
  TClientDataSet* d = r->ClientDataSetTotPRuralEntUF();
  ASSERT_EQ(d->RecordCount(), 1);
  d->First();
  EXPECT_EQ(d->AsString("BDUF"), "SC");
  EXPECT_EQ(d->AsString("BDCIDADE"), "Joinville");
  EXPECT_EQ(d->AsInteger("BDCODFED"), 8179);
  EXPECT_EQ(d->AsCurrency("BDVALORNOTA"), Currency(120));
  LinhaTotal(2, 202412, 44, "19");
  r->pCalcTotProdutorRural("E", {2});
  EXPECT_DOUBLE_EQ(ValorTotal(2, 202412, 44), 120);
}

TEST_F(DasnTotais_T40, ComunicacaoETransportePorCidade) {
  Saida(2, 1, 20, "0");
  Saida(2, 2, 30, "0");
  Saida(2, 3, 20, "0", 0, 2);  // cancelled
  auto wSN = [this](int prChave, int prOrdem, int prBase, const char* prValor) {
    Sql("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) VALUES (2, " +
        std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", 1, " + std::to_string(prBase) + ", " + prValor +
        ")");
  };
  wSN(1, 1, 20, "10");
  wSN(1, 2, 21, "5");
  wSN(1, 3, 18, "7");
  wSN(2, 1, 19, "3");
  wSN(2, 2, 18, "0");
  wSN(3, 1, 20, "1000");
  wSN(1, 4, 1, "1000");  // another base
  auto* r = Relatorio();
  r->Execute(FDono.get());
  TClientDataSet* c = r->ClientDataSetComun();
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(Valor(c, {Variant(2), Variant("Sao Paulo"), Variant("SP")}), Currency(15));
  EXPECT_EQ(c->AsInteger("BDCODFED"), 7107);
  TClientDataSet* t = r->ClientDataSetTrans();
  ASSERT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(Valor(t, {Variant(2), Variant("Sao Paulo"), Variant("SP")}), Currency(7));
  EXPECT_EQ(Valor(t, {Variant(2), Variant("Joinville"), Variant("SC")}), Currency(3));
  LinhaTotal(2, 202412, 42, "17");
  LinhaTotal(2, 202412, 43, "18");
  r->pGetComunTrans({2}, r->ClientDataSetComun(), "17", {20, 21});
  r->pGetComunTrans({2}, r->ClientDataSetTrans(), "18", {18, 19});
  EXPECT_DOUBLE_EQ(ValorTotal(2, 202412, 42), 15);
  EXPECT_DOUBLE_EQ(ValorTotal(2, 202412, 43), 10);
}

TEST_F(DasnTotais_T40, SemEmpresasCalculadasNadaMuda) {
  Terceiro(1, 20);
  Entrada(2, 1, 1, "100");
  auto* r = Relatorio();
  r->Execute(FDono.get());
  const int wAntes = r->ClientDataSetTotEntUF()->RecordCount();
  LinhaTotal(2, 202412, 40, "14");
  r->pCalcTotUF("E", {});
  r->pCalcTotProdutorRural("E", {});
  r->pGetComunTrans({}, r->ClientDataSetTrans(), "18", {18, 19});
  EXPECT_EQ(r->ClientDataSetTotEntUF()->RecordCount(), wAntes);
  EXPECT_DOUBLE_EQ(ValorTotal(2, 202412, 40), -1);
}

}  // namespace
