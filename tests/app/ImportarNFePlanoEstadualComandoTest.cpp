// A company of SP with a state plan whose action generates its own observation and an adjustment,
// beside a company of SP without one. Purchases and sales of several lines by "escrita importar
// nfe", each company twice, in turns: the first company's entries and exits get one C195 naming the
// observation of their CFOP and one C197 each, registered once; the second company's get none, and
// a second run adds nothing. Ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PlanoEstadualTeste.h"

namespace escrita {
namespace ImportarNFePlanoEstadualComandoTest_ {

using namespace teste::nfe;

class ImportarNFePlanoEstadualComando : public teste::TComandoTeste {
protected:
  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL); }
  // Per stored document of the company on the side: number, the code and name of each C195's
  // observation, and the number of C197 lines.
  std::vector<std::string> Observacoes(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, coalesce((select list(r.BDCODEXP || ' ' || r.BDNOMEOBS, ';') from OKA_EMP_TC195" + s +
                  " o join OKA_BASE_TOBSERVACAO r on r.BDCODOBS = o.BDCODOBS where o.BDCODEMP = h.BDCODEMP and "
                  "o.BDCHAVE = h.BDCHAVE), '-'), (select count(*) from OKA_EMP_TC197" + s +
                  " a where a.BDCODEMP = h.BDCODEMP and a.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOV" + s +
                  " h where h.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  }
};

// A note of three lines, two of ICMS (one with freight and IPI, one with a discount) and one
// exempt, all of CFOP 5102, between the company prEmpresa and the supplier.
TNota Nota(const char* prEmpresa, bool prSaida, int prNumero) {
  TLinhaNota a;
  a.Prod = 100000;
  a.Frete = 5000;
  a.IPI = 10000;
  TLinhaNota b;
  b.Prod = 40000;
  b.Desc = 2000;
  TLinhaNota c;
  c.Prod = 15000;
  c.Isenta = true;
  TNota n;
  n.Numero = prNumero;
  n.Linhas = {a, b, c};
  n.Emit = prSaida ? prEmpresa : cFornecedor;
  n.Dest = prSaida ? cFornecedor : prEmpresa;
  return n;
}

TEST_F(ImportarNFePlanoEstadualComando, OnlyTheCompanyWithThePlanGetsItsObservationAndAdjustmentInEveryRun) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  auto wDono = std::make_unique<TComponent>(nullptr);
  teste::PlanoEstadualSPTeste(wDono.get(), FBanco.Conexao(), 1);
  const std::vector<std::pair<int, const char*>> cEmpresas = {{1, cEmpresa}, {2, cOutra}};
  for (int wVez : {1, 2})
    for (const auto& [wEmp, wCNPJ] : cEmpresas) {
      const std::string wOnde = "empresa " + std::to_string(wEmp) + ", vez " + std::to_string(wVez);
      const auto wPasta = FPasta / ("empresa" + std::to_string(wEmp));
      Grava(wPasta / "e.xml", TextoNota(Nota(wCNPJ, false, 11)));
      Grava(wPasta / "s.xml", TextoNota(Nota(wCNPJ, true, 61)));
      std::string s;
      ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wPasta.string()), s),
                0)
          << wOnde << "\n" << s;
      ConfereLivros(wOnde);
      EXPECT_EQ(Observacoes(1, false), (std::vector<std::string>{"11|CT1102 Observação para CFOP 1102|1"})) << wOnde;
      EXPECT_EQ(Observacoes(1, true), (std::vector<std::string>{"61|CT5102 Observação para CFOP 5102|1"})) << wOnde;
      if (wEmp == 2 || wVez == 2) {
        EXPECT_EQ(Observacoes(2, false), (std::vector<std::string>{"11|-|0"})) << wOnde;
        EXPECT_EQ(Observacoes(2, true), (std::vector<std::string>{"61|-|0"})) << wOnde;
      }
      EXPECT_EQ(Linhas("select BDCODEXP, count(*) from OKA_BASE_TOBSERVACAO where BDCODEXP starting with 'CT' "
                       "group by 1 order by 1"),
                (std::vector<std::string>{"CT1102|1", "CT5102|1"}))
          << wOnde;
      for (const char* t : {"TMP_OKA_EMP_TC195SAI_TEMP", "TMP_OKA_EMP_TC195ENT_TEMP", "TMP_OKA_BASE_TOBSERVACAO_TEMP"})
        EXPECT_EQ(Linhas(std::string("select count(*) from ") + t), (std::vector<std::string>{"0"})) << t << " " << wOnde;
    }
}

}  // namespace ImportarNFePlanoEstadualComandoTest_
}  // namespace escrita
