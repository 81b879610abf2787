// The DCIP conference: the entries model over entries saved through the managers as the host saves
// them (a credit base above zero listed, a zero base or no DCIP row left out, a missing participant
// listed with an empty state registration), the occurrences model over the months of the period
// whatever its days, by discrimination kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/conference/uSQLRelConfValoresDCIP.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace SQLRelConfValoresDCIPTest_ {

using teste::TCenarioLivros;

// Builds the inputs the builder reads and wires them to it, so a test only picks companies and
// dates. Dono is declared first and so destroyed last: R goes before the owner that the controls
// were created with.
struct TTelaDCIP {
  TComponent Dono{nullptr};
  std::unique_ptr<TSQLRelConfValoresDCIP> R;
  // Kept as members, unlike the other controls, because tests move their selection between
  // construction and Execute, or between two runs of the same builder.
  TComboBox* Modelo;
  TComboBox* Tipo;
  TTelaDCIP(std::vector<int> prEmpresas, TDateTime prIni, TDateTime prFim) {
    auto* e = new TEdit_Codigo_Search_KVT(&Dono);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    R = std::make_unique<TSQLRelConfValoresDCIP>(&Dono);
    R->SetEditCodEmp(e);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(prIni);
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(prFim);
    R->SetDataIni(i);
    R->SetDataFim(f);
    Modelo = new TComboBox(&Dono);
    // The position matters, not the text: index 0 is the entries model and index 1 the occurrences
    // model.
    for (const char* x : {"Entradas", "Ocorrências"}) Modelo->AddItem(x, nullptr);
    Modelo->SetItemIndex(0);
    R->SetModelo(Modelo);
    Tipo = new TComboBox(&Dono);
    for (const char* x : {"Todos", "1", "2", "3"}) Tipo->AddItem(x, nullptr);
    Tipo->SetItemIndex(0);
    R->SetTipoDisc(Tipo);
    // The checked state comes back in the occurrences rows as BDIMPNOVAPAGOCO, read as TRUE.
    auto* c = new TCheckBox_Padrao_KVT(&Dono);
    c->SetChecked(true);
    R->SetImpNovaPagOcorrencia(c);
  }
  // Reads the result of the last Execute, so call that first. The rows keep the dataset's order; a
  // test that does not depend on the order sorts them.
  std::vector<std::string> Linhas(const std::vector<std::string>& prColunas) {
    std::vector<std::string> w;
    TDAOFactory* d = R->GetDAODados();
    for (d->First(); !d->Eof(); d->Next()) {
      std::string l;
      // An empty column after the first shows as two bars in a row, as in 4711||1000.
      for (const auto& c : prColunas) l += (l.empty() ? "" : "|") + d->FN(c).AsString();
      w.push_back(l);
    }
    return w;
  }
};

class ConferenciaDCIP : public ::testing::Test {
protected:
  // The framework builds a new fixture for each test, so the database starts without rows from
  // another test.
  teste::TBancoTeste FBanco;
};

TEST_F(ConferenciaDCIP, EntriesWithACreditBaseAndTheOccurrencesOfThePeriodsMonths) {
  TCenarioLivros c(FBanco.Conexao());
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Itens.resize(1);
  c.Grava(a);
  // The copies differ from the first entry only in key and number, so the DCIP row alone decides
  // which entry is listed.
  auto b = a;
  b.Chave = 16;
  b.Numero = "4712";
  c.Grava(b);
  auto d = a;
  d.Chave = 17;
  d.Numero = "4713";
  c.Grava(d);
  // Checked before the direct inserts below, while the database holds just what the managers
  // saved.
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  // The host's DCIP screen: a credit on entry 15, a zero base on entry 16, nothing on entry 17.
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTDCIP (BDCODEMP, BDCHAVE, BDORDEM, BDCODTPCREDPRE, BDBASECRED, "
                           "BDALIQCRED, BDVALORCRED) values (7, 15, 1, 3, 1000, 12, 120)");
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTDCIP (BDCODEMP, BDCHAVE, BDORDEM, BDCODTPCREDPRE, BDBASECRED, "
                           "BDALIQCRED, BDVALORCRED) values (7, 16, 1, 3, 0, 12, 0)");
  TTelaDCIP t({7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  t.R->Execute();
  // The empty fourth field is BDIETER: an entry without its participant must still give a row.
  EXPECT_EQ(t.Linhas({"BDCODEMP", "BDCHAVE", "BDNUMDOCINI", "BDIETER", "BDBASECRED", "BDVALORCRED", "BDCODTPCREDPRE"}),
            std::vector<std::string>{"7|15|4711||1000|120|3"});
  EXPECT_EQ(t.R->GetDAODados()->FieldCount(), 13);
  // Another company's selection: nothing.
  TTelaDCIP u({9}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  u.R->Execute();
  EXPECT_TRUE(u.R->GetDAODados()->IsEmpty());

  // The occurrences model: 202301 to 202303 by 15/01/2023 to 10/03/2023.
  for (int r : {202212, 202301, 202302, 202303, 202304})
    FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOV_OCORR_DCIP (BDCODEMP, BDCHAVEDCIP, BDCODTIPODISC, BDCODTIPCRED, "
                             "BDREFDCIP, BDVLRCREDDCIP, BDNUMDCIP) values (7, " + std::to_string(r) + ", " +
                             (r == 202302 ? "2" : "1") + ", 3, " + std::to_string(r) + ", 10, '" + std::to_string(r) + "')");
  // Kind 2 gets no description on purpose: its occurrence must be listed with an empty one, not
  // dropped.
  FBanco.Conexao().ExecSQL("insert into TTIPO_DISCRIMINACAO (BDCODTIPODISC, BDDESCTIPODISC) values (1, 'Saídas')");
  // References are year times 100 plus month, so January 2023 is 202301. The rows of 202212 and
  // 202304 lie one month outside each end and catch a range that is too wide.
  TTelaDCIP o({7}, EncodeDate(2023, 1, 15), EncodeDate(2023, 3, 10));
  o.Modelo->SetItemIndex(1);
  o.R->Execute();
  auto w = o.Linhas({"BDREFDCIP", "BDREFERENCIA", "BDCODTIPODISC", "BDDESCTIPODISC", "BDIMPNOVAPAGOCO"});
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{"202301|01/2023|1|Saídas|TRUE", "202302|02/2023|2||TRUE",
                                         "202303|03/2023|1|Saídas|TRUE"}));
  // One discrimination kind.
  o.Tipo->SetItemIndex(2);
  o.R->Execute();
  EXPECT_EQ(o.Linhas({"BDREFDCIP"}), std::vector<std::string>{"202302"});
}

}  // namespace SQLRelConfValoresDCIPTest_
}  // namespace escrita
