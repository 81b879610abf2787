// Simples Nacional rows of per-CFOP lines: the rows the lines manager writes from the company's
// configuration of each nature, and the checks of a parametrised line against its rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class LinhasRedZSN_VarCFOP : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  double Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsFloat(); }

  void SetUp() override {
    // Company 1: commerce in the Simples Nacional (plan 1).
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO) VALUES (1, 'A', 2, 'TRUE')");
    for (int n : {5102000, 5101000, 5103000, 5104000})
      SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (" + std::to_string(n) + ", 'Venda')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDNAOLEVARSN) VALUES (5405000, 'ST', 'TRUE')");
    Conf(5102000, 1, 4, 2, "FALSE");  // the only configuration, not preponderant
    Conf(5101000, 1, 1, 1, "FALSE");  // two, none preponderant
    Conf(5101000, 1, 2, 1, "FALSE");
    Conf(5103000, 1, 1, 5, "FALSE");  // two, the second preponderant
    Conf(5103000, 1, 2, 6, "TRUE");
    Conf(5104000, 1, 1, 7, "TRUE");
    Conf(5405000, 1, 1, 3, "TRUE");   // nature kept out of the Simples Nacional
    Conf(5949000, 1, 1, 3, "TRUE");   // nature not registered
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, 5102000, 1, 4, 1, 1, 2)");
  }

  void Conf(int prNat, int prAtv, int prConf, int prBase, const char* prPrep) {
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + std::to_string(prNat) + ", " + std::to_string(prAtv) + ", " +
        std::to_string(prConf) + ", " + std::to_string(prBase) + ", '" + prPrep + "')");
  }

  static void Linha(TOKA_EMP_TREDZVARCFOPMGR* l, int prOrdem, int prNat, double prValor) {
    l->Append();
    if (l->FindField("BDSESSAO")) l->FieldByName("BDSESSAO").SetAsInteger(l->GetSessaoImp());
    l->SetCODEMP(1);
    l->SetCHAVE(5);
    l->SetORDEMVARCFOP(prOrdem);
    l->SetCODNAT(prNat);
    l->SetVLRCONTAB(prValor);
    l->Post();
  }
};

TEST_F(LinhasRedZSN_VarCFOP, StagedLinesGetOneRowFromTheOnlyOrThePreponderantConfiguration) {
  auto* l = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, true, tpMemory, true);
  auto* sn = dynamic_cast<TOKA_EMP_TREDZSNMGR*>(l->GetDaoAgregado("TOKA_EMP_TREDZSNMGR"));
  ASSERT_NE(sn, nullptr);
  Linha(l, 1, 5102000, 1234.567);
  Linha(l, 2, 5101000, 10);
  Linha(l, 3, 5103000, 20);
  Linha(l, 4, 5405000, 30);
  Linha(l, 5, 5949000, 40);
  Linha(l, 6, 5104000, 50);
  l->CommitRetanning();
  const std::string wSessao = std::to_string(l->GetSessaoImp());
  // Line 6 already has its row in this session: it is left alone.
  SQL("INSERT INTO TMP_OKA_EMP_TREDZSN_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDCODNAT, "
      "BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, BDVLRBASE) VALUES (" + wSessao + ", 1, 5, 6, 1, 5104000, 1, 1, 7, 11)");
  l->CommandText("SELECT * FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDSESSAO = " + wSessao +
                 " ORDER BY BDORDEMVARCFOP");
  ASSERT_EQ(l->RecordCount(), 6);

  TEdit_Codigo_Search_KVT wEmp(FDono.get());
  wEmp.SetValor(1);
  EXPECT_EQ(l->InsertSimplesNacional(&wEmp), 2);
  const std::string wDe = " FROM TMP_OKA_EMP_TREDZSN_TEMP WHERE BDSESSAO = " + wSessao + " AND BDCHAVE = 5";
  EXPECT_EQ(Valor("SELECT COUNT(*)" + wDe), 3);
  // The only configuration, though not preponderant; the base with its point, at two places.
  EXPECT_EQ(Valor("SELECT BDCODCONFSN" + wDe + " AND BDORDEMVARCFOP = 1"), 4);
  EXPECT_EQ(Valor("SELECT BDCODBASESN" + wDe + " AND BDORDEMVARCFOP = 1"), 2);
  EXPECT_EQ(Valor("SELECT BDCODTIPOIMPPIS" + wDe + " AND BDORDEMVARCFOP = 1"), 2);
  EXPECT_EQ(Valor("SELECT BDCODPLANOCONFSN" + wDe + " AND BDORDEMVARCFOP = 1"), 1);
  EXPECT_DOUBLE_EQ(Valor("SELECT BDVLRBASE" + wDe + " AND BDORDEMVARCFOP = 1"), 1234.57);
  EXPECT_EQ(Valor("SELECT BDORDEMSNREDZ" + wDe + " AND BDORDEMVARCFOP = 1"), 0);
  // Of two, the preponderant one.
  EXPECT_EQ(Valor("SELECT BDCODCONFSN" + wDe + " AND BDORDEMVARCFOP = 3"), 2);
  EXPECT_DOUBLE_EQ(Valor("SELECT BDVLRBASE" + wDe + " AND BDORDEMVARCFOP = 3"), 20);
  // None preponderant, kept out, unregistered: no row; the existing row is unchanged.
  EXPECT_EQ(Valor("SELECT COUNT(*)" + wDe + " AND BDORDEMVARCFOP IN (2, 4, 5)"), 0);
  EXPECT_DOUBLE_EQ(Valor("SELECT BDVLRBASE" + wDe + " AND BDORDEMVARCFOP = 6"), 11);
  // A second run writes nothing more.
  EXPECT_EQ(l->InsertSimplesNacional(&wEmp), 0);
  // Without a company there are no activities, hence no configuration.
  SQL("DELETE" + wDe);
  TEdit_Codigo_Search_KVT wSemEmp(FDono.get());
  EXPECT_EQ(l->InsertSimplesNacional(&wSemEmp), 0);
}

TEST_F(LinhasRedZSN_VarCFOP, ParametrisedLineIsCheckedAgainstItsRowsAndThePreponderantConfiguration) {
  TObjListaDAOConsulta wLista(nullptr);
  auto* l = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, true, tpMemory, true);
  l->SetObjListaDaoConsulta(&wLista);
  auto* sn = dynamic_cast<TOKA_EMP_TREDZSNMGR*>(l->GetDaoAgregado("TOKA_EMP_TREDZSNMGR"));
  ASSERT_NE(sn, nullptr);
  sn->SetObjListaDaoConsulta(&wLista);
  sn->SetDAOSimplesNacionalExistentes(Variant(1));
  Linha(l, 1, 5104000, 100);
  Linha(l, 2, 5104000, 100);
  Linha(l, 3, 5102000, 100);
  Linha(l, 4, 5405000, 100);
  auto wRow = [&](int prOrdem, int prOrdemSN, const char* prBase) {
    sn->Append();
    sn->FieldByName("BDSESSAO").SetAsInteger(sn->GetSessaoImp());
    sn->FieldByName("BDCODEMP").SetAsInteger(1);
    sn->FieldByName("BDCHAVE").SetAsInteger(5);
    sn->FieldByName("BDORDEMVARCFOP").SetAsInteger(prOrdem);
    sn->FieldByName("BDORDEMSNREDZ").SetAsInteger(prOrdemSN);
    sn->FieldByName("BDVLRBASE").SetAsCurrency(Currency::Parse(prBase));
    sn->Post();
  };
  // Line 1: 60 + 40.004 = 100.004 passes; line 2: 100.01 fails; line 3 (the only configuration is
  // not preponderant) has its rows but no preponderant configuration; line 4 is not parametrised.
  wRow(1, 1, "60");
  wRow(1, 2, "40,004");
  wRow(2, 1, "100,01");
  wRow(3, 1, "100");
  TInconsistencias_KVT wIncon(nullptr);
  std::vector<bool> wMarcadas;
  for (l->First(); !l->Eof(); l->Next()) {
    l->SetLancOnLineInconsistente(false);
    l->GetInconsistenciaRegistroDAO(&wIncon);
    wMarcadas.push_back(l->GetLancOnLineInconsistente());
  }
  ASSERT_EQ(wIncon.Count(), 2);
  EXPECT_EQ(wIncon.Items(0).FMensagem,
            "Redução Z chave: '5', Lançamento de várias CFOP´s da ordem: '2': valor da base do simples nacional "
            "não confere com o valor contábil!");
  EXPECT_EQ(wIncon.Items(1).FMensagem,
            "Redução Z chave: '5', Lançamento de várias CFOP´s da ordem: '3': natureza de operação não está "
            "parametrizada com as bases do simples nacional!");
  EXPECT_EQ(wMarcadas, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
