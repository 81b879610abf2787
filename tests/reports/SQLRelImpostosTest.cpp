// The taxes report over the postings of the assessment worksheets and of the federal payment
// slips, as the assessments and the host's slip screens leave them: the ICMS worksheet of each
// company's state (SP, SC, MA) and of that company only, a PIS/COFINS worksheet posting named by the
// end of its complement, provisions and payments of a slip (a payment whose debit account is not in
// the chart named "Pagamento" with the slip's tax and revenue code), the reference month as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "reports/conference/uSQLRelImpostos.h"
#include "support/BancoTeste.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace SQLRelImpostosTest_ {

struct TTelaImpostos {
  TComponent Dono{nullptr};
  std::unique_ptr<TSQLRelImpostos> R;
  explicit TTelaImpostos(std::vector<int> prEmpresas) {
    auto* e = new TEdit_Codigo_Search_KVT(&Dono);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    R = std::make_unique<TSQLRelImpostos>(&Dono);
    R->SetEmpresa(e);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(EncodeDate(2024, 3, 1));
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(EncodeDate(2024, 3, 31));
    R->SetDataIni(i);
    R->SetDataFim(f);
  }
  static std::vector<std::string> Linhas(TDAOFactory* d, const std::vector<std::string>& prColunas) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next()) {
      std::string l;
      for (const auto& c : prColunas) l += (l.empty() ? "" : "|") + d->FN(c).AsString();
      w.push_back(l);
    }
    std::sort(w.begin(), w.end());
    return w;
  }
};

class RelatorioImpostos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void x(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // Company prEmp of state prUF.
  void Empresa(int prEmp, const char* prUF) {
    x("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (" + std::to_string(prEmp) + ", 'Empresa " +
      std::to_string(prEmp) + "', (select BDCODUF from TUF where BDSIGLAUF = '" + prUF + "'))");
  }
  // A posting of company prEmp.
  void Lancamento(int prEmp, int prChave, int prDeb, int prCre, const char* prValor, const char* prCompl,
                  const char* prData = "2024-03-31") {
    x("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDDATA, BDVALOR, BDCOMPL, "
      "BDTRANSACAO) values (" + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", 3, " + std::to_string(prDeb) +
      ", " + std::to_string(prCre) + ", '" + prData + "', " + prValor + ", '" + prCompl + "', " + std::to_string(prChave) +
      ")");
  }
  // The worksheet of table suffix prX of company prEmp for March 2024, with its posting prChave.
  void Apuracao(const std::string& prX, int prEmp, int prChave, const char* prValor) {
    const std::string e = std::to_string(prEmp);
    x("insert into OKA_EMP_T" + prX + "GER (BDCODEMP, BDCODPERIODO, BDREFERENCIA) values (" + e + ", 1, 202403)");
    x("insert into TOL_OKA_EMP_T" + prX + "GER (BDCODEMP, BDCHAVE, BDCODPERIODO, BDREFERENCIA) values (" + e + ", " +
      std::to_string(prChave) + ", 1, 202403)");
    Lancamento(prEmp, prChave, 3301, 2201, prValor, "ICMS a recolher");
  }
};

TEST_F(RelatorioImpostos, EachCompanysICMSWorksheetOfItsStateAndTheSlipsProvisionsAndPayments) {
  Empresa(1, "SP");
  Empresa(2, "SC");
  Empresa(3, "MA");
  Apuracao("GIASP", 1, 11, "100");
  Apuracao("DIMESC", 2, 21, "200");
  Apuracao("ICMSSPED", 3, 31, "300");
  // The SP company's rows also in a table of another state: not read for it.
  Apuracao("ICMSSPED", 1, 12, "999");
  // A PIS/COFINS worksheet posting of the first company.
  x("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODQUADRO, BDNUMCAMPO, BDVALOR) values "
    "(1, 1, 202403, 1, 1, 50)");
  x("insert into TOL_OKA_EMP_TBLOCOMGER (BDCODEMP, BDCHAVE, BDCODPERIODO, BDREFERENCIA) values (1, 13, 1, 202403)");
  Lancamento(1, 13, 3302, 2202, "50", "Apuração do PIS a recolher");
  // A slip of the first company: provision posted on two dates, two payments (one debit account
  // in the chart, one not).
  x("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO) values (3, 2201, 'ICMS a recolher', "
    "'ICMSR')");
  x("insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (77, 'IRPJ')");
  x("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC) values (1, 5, 202403, "
    "80, 77, 2089)");
  x("insert into TOL_RAMSO_PROV_DARF (BDCODEMP, BDCODEMPNAB, BDCHAVE, BDCHAVEDARF) values (1, 1, 41, 5)");
  x("insert into TOL_RAMSO_PROV_DARF (BDCODEMP, BDCODEMPNAB, BDCHAVE, BDCHAVEDARF) values (1, 1, 42, 5)");
  Lancamento(1, 41, 3401, 2301, "30", "Provisão", "2024-03-10");
  Lancamento(1, 42, 3401, 2301, "50", "Provisão", "2024-03-20");
  x("insert into TDARFGERPGTO (BDCODEMP, BDCHAVEDARF, BDORDEM, BDDATAPGTO, BDVALORPGTO) values (1, 5, 1, '2024-03-25', 80)");
  x("insert into TOL_RAMSO_PAG_DARF (BDCODEMP, BDCODEMPNAB, BDCHAVE, BDCHAVEDARF, BDCHAVEPGTODARF) values (1, 1, 43, 5, 1)");
  x("insert into TOL_RAMSO_PAG_DARF (BDCODEMP, BDCODEMPNAB, BDCHAVE, BDCHAVEDARF, BDCHAVEPGTODARF) values (1, 1, 44, 5, 1)");
  Lancamento(1, 43, 2301, 1101, "40", "Pagamento");
  Lancamento(1, 44, 2201, 1101, "40", "Pagamento");

  TTelaImpostos t({1, 2, 3});
  t.R->Execute();
  EXPECT_EQ(TTelaImpostos::Linhas(t.R->GetDaoDados(), {"BDCODEMP", "BDSIGLAUF"}),
            (std::vector<std::string>{"1|SP", "2|SC", "3|MA"}));
  EXPECT_EQ(TTelaImpostos::Linhas(t.R->GetDaoApuracoes(), {"BDCODEMP", "BDREFERENCIA", "IMPOSTO", "TIPO", "VALOR",
                                                           "DEBITO", "CREDITO", "MODELO"}),
            (std::vector<std::string>{"1|03/2024|ICMS|ICMS a recolher|100||2201 - ICMSR|0",
                                      "1|03/2024|Pis/Cofins|S a recolher|50|||0",
                                      "2|03/2024|ICMS|ICMS a recolher|200||2201 - ICMSR|0",
                                      "3|03/2024|ICMS|ICMS a recolher|300||2201 - ICMSR|0"}));
  // The provision posted on two dates: two rows; the payment whose debit account is not in the
  // chart: "Pagamento" with the slip's tax and revenue code; the other: empty texts.
  EXPECT_EQ(TTelaImpostos::Linhas(t.R->GetDaoGuias(), {"BDCODEMP", "BDREFERENCIA", "TIPO", "VALOR", "DEBITO", "CREDITO",
                                                       "DESIMP", "CODREC", "MODELO", "BDCHAVE", "BDCHAVEPGTODARF"}),
            (std::vector<std::string>{"1|03/2024|Pagamento|40|||IRPJ|2089|1|43|1",
                                      "1|03/2024|Provisão|30|||IRPJ|2089|1|0|0",
                                      "1|03/2024|Provisão|50|||IRPJ|2089|1|0|0",
                                      "1|03/2024||40|2201 - ICMSR||||1|44|1"}));
  // A company alone: its own rows only; no company: refused.
  TTelaImpostos u({2});
  u.R->Execute();
  EXPECT_EQ(TTelaImpostos::Linhas(u.R->GetDaoApuracoes(), {"BDCODEMP", "VALOR"}), std::vector<std::string>{"2|200"});
  EXPECT_TRUE(u.R->GetDaoGuias()->IsEmpty());
  TTelaImpostos n({});
  EXPECT_THROW(n.R->Execute(), Exception);
}

}  // namespace SQLRelImpostosTest_
}  // namespace escrita
