// Set-based accounting of stored entries run through the database: the account check of the
// session, the pre-accounting rows, the reservations and the posting with its links, in the
// company's books and in an SCP company's, and a second run over the same entries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ContabilizacaoConjuntoFixture_CC : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = nullptr;
  static constexpr int cSessao = 81;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Valor("select count(*) from " + s).AsInt64()); }
  std::string Texto(const std::string& s) {
    Variant v = Valor(s);
    return v.IsNull() ? "<null>" : v.AsString();
  }
  void Roda(const std::vector<std::string>& prScript) {
    for (auto s : prScript) {
      while (!s.empty() && (s.back() == ' ' || s.back() == ';')) s.pop_back();
      if (s == "COMMIT WORK") continue;
      Exec(s);
    }
  }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (9, 'SCP')");
    Exec("INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) VALUES (1, 4, 202401, 9)");
    Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (1, 202401, 3, 7)");
    Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (9, 202401, 33, 77)");
    Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 12)");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1102, 'TRUE')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1910, 'FALSE')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1949, 'TRUE')");
    Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDHISTORICOPROV, BDCOMPHISTPROV) VALUES (1, 12, 'NATVLAN(1102)', 101, 202, 5, 'NF *NRDOC')");
    // Another plan's list of the same nature and an inactive one are never taken.
    Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "VALUES (2, 13, 'NATVLAN(1949)', 1, 2)");
    Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDATIVA) "
         "VALUES (3, 12, 'NATVLAN(1949)', 1, 'FALSE')");
    FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmp->SetValor(1);
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TControleChavesTLAN::Limpa();
  }

  void Entrada(int prChave, int prSituacao = 0) {
    Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCONDPGTO, BDDATAENTRADAENT, BDCODSITNF) "
         "VALUES (1, " + std::to_string(prChave) + ", '" + std::to_string(prChave) + "', 0, '2024-03-05', " +
         std::to_string(prSituacao) + ")");
    Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (1, " + std::to_string(prChave) + ")");
  }
  void Item(int prChave, int prOrdem, int prNat, const std::string& prValor, const std::string& prScp = "NULL") {
    Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP) VALUES (1, " +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", '" + std::to_string(prNat) + "', " + prValor +
         ", " + prScp + ")");
  }
  // Copy, check and (without errors) posting of the selected entries, as the item re-accounting
  // runs them; answers the errors found.
  int Contabiliza() {
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), cSessao, FEmp);
    TInconsistencias_KVT wIncon(nullptr);
    TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), cSessao, FEmp, &wIncon, 0, true);
    FErros.clear();
    for (const auto& i : wIncon.Itens()) FErros.push_back(i.FMensagem);
    if (wIncon.CountErros() > 0) return wIncon.CountErros();
    std::vector<std::string> p;
    TContabilizacaoTemp::ExecutaContabilizacaoTemp(p, "ENT", FDono.get(), cSessao, FEmp);
    Roda(p);
    return 0;
  }
  std::vector<std::string> FErros;
};

TEST_F(ContabilizacaoConjuntoFixture_CC, PostaItensNosLivrosDaEmpresaEDaScpComVinculos) {
  // 10: an accounted item, one of a nature not accounted, one of the SCP; 20: cancelled.
  Entrada(10);
  Item(10, 1, 1102, "100");
  Item(10, 2, 1910, "50");
  Item(10, 3, 1102, "30", "4");
  Entrada(20, 2);
  Item(20, 1, 1949, "999");
  ASSERT_EQ(Contabiliza(), 0);

  ASSERT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 2);
  auto Lan = [&](const std::string& prCol, int prEmp) {
    return Texto("select " + prCol + " from QNAB_EMPRESAS_TLAN where BDCODEMP = " + std::to_string(prEmp));
  };
  EXPECT_EQ(Lan("BDDEBITO", 1), "101");
  EXPECT_EQ(Lan("BDCREDITO", 1), "202");
  EXPECT_EQ(Lan("BDVALOR", 1), "100");
  EXPECT_EQ(Lan("BDCODHIST", 1), "5");
  EXPECT_EQ(Lan("BDCODPLAPADRAO", 1), "3");
  EXPECT_EQ(Lan("BDCOMPL", 1), "NF 10");
  EXPECT_EQ(Lan("BDDATA", 1), "05/03/2024");
  EXPECT_EQ(Lan("BDDCTO", 1), "ENT 10");
  // The SCP item goes to the SCP's books with the SCP's standard plan.
  EXPECT_EQ(Lan("BDVALOR", 9), "30");
  EXPECT_EQ(Lan("BDCODPLAPADRAO", 9), "33");
  // One link per posting, tied to the entry's item; the SCP's names its books.
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCHAVEENT = 10"), 2);
  EXPECT_EQ(Texto("select l.BDORDEM from TOL_OKA_EMP_TMOVENT l join QNAB_EMPRESAS_TLAN p on (p.BDCODEMP = 1 and "
                  "p.BDCHAVE = l.BDCHAVE) where l.BDCODEMPNAB = 1"),
            "1");
  EXPECT_EQ(Texto("select BDORDEM from TOL_OKA_EMP_TMOVENT where BDCODEMPNAB = 9"), "3");
  EXPECT_EQ(Texto("select BDFORMULA from TOL_OKA_EMP_TMOVENT where BDCODEMPNAB = 9"), "NATVLAN(1102)");
  // The session is emptied.
  EXPECT_EQ(Conta("TMP_TLANC_CONTABILIZACAO_TEMP"), 0);
  EXPECT_EQ(Conta("TMP_TLANC_CONTAB_CODEMPSCP_TEMP"), 0);
}

TEST_F(ContabilizacaoConjuntoFixture_CC, ContaFaltandoImpedeAPostagemDeTodos) {
  Entrada(10);
  Item(10, 1, 1102, "100");
  Entrada(20);
  Item(20, 1, 1949, "40");
  Item(20, 2, 1102, "0");
  EXPECT_EQ(Contabiliza(), 1);
  ASSERT_EQ(FErros.size(), 1u);
  EXPECT_NE(FErros[0].find("Chave 20 - conta não encontrada (plano: 12 - CFOP: 1.949"), std::string::npos) << FErros[0];
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 0);
  EXPECT_EQ(Texto("select BDTIPOINCON from OKA_INCON_TMOVENT where BDSESSAO = 81"), "2");
  // Once configured, a second check replaces the problem and both entries post.
  // A list with the credit account only is still a problem: the accounting value needs both.
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTACREDPROV) "
       "VALUES (4, 12, 'NATVLAN(1949)', 303)");
  EXPECT_EQ(Contabiliza(), 1);
  Exec("UPDATE TCONF_CONTAS_ONLINE SET BDCONTADEBPROV = 404 WHERE BDCHAVE = 4");
  EXPECT_EQ(Contabiliza(), 0);
  EXPECT_EQ(Conta("OKA_INCON_TMOVENT where BDSESSAO = 81"), 0);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 2);
  EXPECT_EQ(Texto("select BDDEBITO from QNAB_EMPRESAS_TLAN where BDCREDITO = 303"), "404");
  // Two entries: two transactions.
  EXPECT_EQ(Conta("(select distinct BDTRANSACAO from QNAB_EMPRESAS_TLAN)"), 2);
}

TEST_F(ContabilizacaoConjuntoFixture_CC, EmpresaSemPlanoEhProblemaDoLancamento) {
  Exec("DELETE FROM OKA_EMP_TPARLANCAMENTOS");
  Entrada(10);
  Item(10, 1, 1102, "100");
  EXPECT_EQ(Contabiliza(), 1);
  EXPECT_EQ(Texto("select BDTIPOINCON from OKA_INCON_TMOVENT where BDSESSAO = 81"), "1");
  EXPECT_EQ(Conta("TMP_TLANC_CONTABILIZACAO_TEMP"), 0);
}

TEST_F(ContabilizacaoConjuntoFixture_CC, SegundaContabilizacaoDeixaUmSoConjunto) {
  Entrada(10);
  Item(10, 1, 1102, "100");
  Item(10, 2, 1102, "30", "4");
  ASSERT_EQ(Contabiliza(), 0);
  // The old links go first (their postings with them, the SCP's from the SCP's books), as the
  // re-accounting does.
  Exec("DELETE FROM TOL_OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND BDCHAVEENT = 10");
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 0);
  ASSERT_EQ(Contabiliza(), 0);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN where BDCODEMP = 1"), 1);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN where BDCODEMP = 9"), 1);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVENT"), 2);
}

TEST_F(ContabilizacaoConjuntoFixture_CC, PostagemSoDeLancamentosCopiadosEComReserva) {
  auto Pre = [&](int prChave, const char* prScp) {
    Exec("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMPSCP, BDVALOR, BDDEBITO) "
         "VALUES (81, 1, " + std::to_string(prChave) + ", " + prScp + ", 5, 1)");
  };
  // A row no copied entry owns (left by an import that committed nothing) is not posted.
  Pre(10, "NULL");
  Exec("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(81, 10, 1, 10, 'ENT')");
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 0);
  EXPECT_EQ(Conta("TMP_TLANC_CONTABILIZACAO_TEMP"), 0);
  // An SCP row without the SCP's reservation refuses the whole posting.
  Exec("INSERT INTO TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) VALUES (81, 1, 10, 10)");
  Pre(10, "NULL");
  Pre(10, "9");
  EXPECT_ANY_THROW(Exec("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(81, 10, 1, 10, 'ENT')"));
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 0);
}

}  // namespace
