// A taken construction service whose Abrasf note withholds INSS, IR, PIS, COFINS, CSLL and ISS, for
// companies that withhold the INSS of the services they take: "escrita importar nfse" as a process,
// and the automatic importer of the layout's parser confirmed without a screen. The withholdings
// and the INSS deduction reach their tables under the stored entry's key, once (a second run doubles
// nothing), for either company, and both roads store the same rows column by column; the ledger and
// orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeRetencoesComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

// Per entry: number|withheld PIS|COFINS|CSLL|IR|ISS|withheld INSS|INSS base|INSS revenue code.
std::vector<std::string> Retencoes(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRCSOCIAL, r.BDVLRIR, r.BDISSRET, d.BDRETINSS, "
           "d.BDVLRBASEINSS, d.BDCODRECINSS from OKA_EMP_TMOVSER s left join OKA_EMP_TMOVSERRET r on r.BDCODEMP = "
           "s.BDCODEMP and r.BDCHAVE = s.BDCHAVE left join OKA_EMP_TMOVSERDED d on d.BDCODEMP = s.BDCODEMP and "
           "d.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
    w.push_back(l[0].AsString() + "|" + ColunaNFSe(l[1]) + "|" + ColunaNFSe(l[2]) + "|" + ColunaNFSe(l[3]) + "|" +
                ColunaNFSe(l[4]) + "|" + ColunaNFSe(l[5]) + "|" + ColunaNFSe(l[6]) + "|" + ColunaNFSe(l[7]) + "|" +
                (l[8].IsNull() ? std::string("-") : l[8].AsString()));
  return w;
}

const TCasoLeiauteNFSe cCaso{"AbrasfTakenConstruction",
                             10,
                             4205407,
                             "",
                             {"abrasf/tomada-retencoes.xml"},
                             {"3107|1|12.345.678/0001-95|10000.00|0|500.00|500.00|150.00|1"},
                             "Arquivos lidos: 1; notas importadas: 1; já gravadas: 0; inconsistentes: 0; recusadas: 0",
                             "",
                             tnfse_Abrasf,
                             0,
                             {},
                             "SC",
                             {},
                             true};

class ImportarNFSeRetencoes : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

// Each road, twice for company 3 (the second run changes no stored column) and once for company 4
// (company 3's rows stay as they were); the withholdings and the deduction as the note states them,
// the same by either road.
TEST_F(ImportarNFSeRetencoes, EachWithholdingAndTheINSSDeductionReachTheirTablesOnceByEveryRoad) {
  const std::vector<std::string> wEsperadas{"3107|65.00|300.00|100.00|150.00|500.00|1100.00|10000.00|-"};
  for (TCaminhoNFSe p : {TCaminhoNFSe::Comando, TCaminhoNFSe::Automatico}) {
    SCOPED_TRACE(NomeCaminhoNFSe(p));
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, cCaso);
    ASSERT_FALSE(HasFatalFailure());
    TConexaoBanco& C = wBanco.Conexao();
    std::vector<std::string> wLinhas3;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(wBanco, cCaso, p, 3, ArquivosNFSe(cCaso, 3, FPasta));
      if (wVez == 1) {
        EXPECT_EQ(EntradasNFSe(C, 3), cCaso.Entradas) << s;
        wLinhas3 = LinhasCompletasNFSe(C, 3);
      }
      EXPECT_EQ(Retencoes(C, 3), wEsperadas) << "run " << wVez << "\n" << s;
      EXPECT_EQ(LinhasCompletasNFSe(C, 3), wLinhas3) << "run " << wVez;
      EXPECT_EQ(C.ValorSQL("select count(*) from OKA_EMP_TMOVSERDED where BDCODEMP = 3").AsInt64Def(), 1);
      ConfereLivrosNFSe(C);
    }
    const std::string s = ImportaNFSe(wBanco, cCaso, p, 4, ArquivosNFSe(cCaso, 4, FPasta / "4"));
    EXPECT_EQ(Retencoes(C, 4), wEsperadas) << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wLinhas3);
    ConfereLivrosNFSe(C);
  }
}

}  // namespace ImportarNFSeRetencoesComandoTest_
}  // namespace escrita
