// The sets of fields saved on the global replace screens: each screen's table takes the rows of a
// set under a key from the server (a new key each set), and the list of the company's sets has one
// row per set (order 0), not the other company's.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uOKA_EMP_TTELATROCAGLOBAL.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace TelaTrocaGlobalTest_ {

// A screen's manager as the screen creates it.
using TCriaTela = std::function<TOKA_EMP_TTELATROCAGLOBALPADRAOMGR*(TComponent*)>;

TEST(TelaTrocaGlobal, ConjuntosGravadosEConsultaDeUmaLinhaPorConjunto) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  wBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
  wBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'Outra')");
  const std::vector<std::pair<const char*, TCriaTela>> cTelas = {
      {"OKA_EMP_TTELATROCAGLOBALENT", [](TComponent* o) { return TOKA_EMP_TTELATROCAGLOBALENTMGR::CreateMgr(o, true); }},
      {"OKA_EMP_TTELATROCAGLOBALSAI", [](TComponent* o) { return TOKA_EMP_TTELATROCAGLOBALSAIMGR::CreateMgr(o, true); }},
      {"OKA_EMP_TTELATROCAGLOBALSER", [](TComponent* o) { return TOKA_EMP_TTELATROCAGLOBALSERMGR::CreateMgr(o, true); }},
      {"OKA_EMP_TTELATROCAGLOBALDEMDOC",
       [](TComponent* o) { return TOKA_EMP_TTELATROCAGLOBALDEMDOCMGR::CreateMgr(o, true); }},
      {"OKA_EMP_TTELATROCAGLOBALMOVINV",
       [](TComponent* o) { return TOKA_EMP_TTELATROCAGLOBALMOVINVMGR::CreateMgr(o, true); }},
  };
  for (const auto& [wTabela, wCria] : cTelas) {
    SCOPED_TRACE(wTabela);
    auto* m = wCria(&wDono);
    // Two sets of company 7 and one of company 9, each with its fields in order.
    std::vector<int> wChaves;
    for (const auto& [wEmpresa, wNome] : {std::pair<int, const char*>{7, "Troca de CFOP"}, {7, "Troca de série"},
                                          {9, "Outra empresa"}}) {
      const int k = m->GetChaveServidor(wEmpresa);
      ASSERT_GT(k, 0);
      wChaves.push_back(k);
      m->CommandText(std::string("select * from ") + wTabela + " where BDCODEMP = " + std::to_string(wEmpresa));
      int wOrdem = 0;
      for (const auto& [wCampo, wValor] : {std::pair<const char*, const char*>{"edCFOPDe", "5102"}, {"edCFOPPara", "5405"},
                                           {"cbPagamento", "1"}}) {
        m->Append();
        m->SetCODEMP(wEmpresa);
        m->SetCHAVE(k);
        m->SetORDEM(++wOrdem);
        m->SetDESCRICAO(wNome);
        m->SetCAMPO(wCampo);
        m->SetVALCAMPO(wValor);
        m->Post();
      }
    }
    EXPECT_NE(wChaves[0], wChaves[1]);
    auto* c = wCria(&wDono);
    c->GetConsulta(7);
    std::vector<std::string> w;
    for (c->First(); !c->Eof(); c->Next())
      w.push_back(std::to_string(c->GetCHAVE()) + " " + std::to_string(c->GetORDEM()) + " " + c->GetDESCRICAO());
    std::sort(w.begin(), w.end());
    std::vector<std::string> wEsperado{std::to_string(wChaves[0]) + " 0 Troca de CFOP",
                                       std::to_string(wChaves[1]) + " 0 Troca de série"};
    std::sort(wEsperado.begin(), wEsperado.end());
    EXPECT_EQ(w, wEsperado);
    // A set read back by its key: its fields in order.
    m->CommandText(std::string("select * from ") + wTabela + " where BDCODEMP = 7 and BDCHAVE = " +
                   std::to_string(wChaves[1]) + " order by BDORDEM");
    std::vector<std::string> wCampos;
    for (m->First(); !m->Eof(); m->Next()) wCampos.push_back(m->GetCAMPO() + "=" + m->GetVALCAMPO());
    EXPECT_EQ(wCampos, (std::vector<std::string>{"edCFOPDe=5102", "edCFOPPara=5405", "cbPagamento=1"}));
  }
}

}  // namespace TelaTrocaGlobalTest_
}  // namespace escrita
