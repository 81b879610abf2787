// The same communication notes stored by both roads a user has: the Convênio ICMS 115/03 set of the
// month read by "escrita importar convenio115" into one database, and the EFD ICMS/IPI file the
// program exports of them (D500, D510, D530, D590) read by "escrita importar sped" into a fresh
// database holding the same company. Every column of every table the imports write is compared row
// by row; the only differences are those listed in cDiferencasPorVia, each with the reason the two
// sources cannot agree. Ledger and orphan checks after each import.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/Convenio115Teste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"
#include "support/RetratoBanco.h"

namespace escrita {
namespace MesmoConvenioSpedComandoTest_ {

using namespace teste::convenio115;
using teste::Retrato;
using teste::TDiferencaPorVia;
using teste::TRetrato;

// The columns that may differ by road, each with the reason its two sources cannot agree.
constexpr const char* cZeroPeloSped = "the set has no such field and leaves it empty; the SPED writer stores 0";
const TDiferencaPorVia cDiferencasPorVia[] = {
    // The import-kind tags and the SPED road's own key of the file's document.
    {"OKA_EMP_TMOVSAI", "BDCODTIPO", false, "kind of import that brought the exit in"},
    {"OKA_EMP_TMOVSAI", "BDTIPOLANINCLU", false, "kind of import of the exit's inclusion, as BDCODTIPO"},
    {"TTERCEIRO", "BDCODTIPO", false, "kind of import that registered the participant"},
    {"TCADPRO_VINC", "BDCODTIPO", false, "kind of import that registered the product"},
    {"OKA_EMP_TMOVPROSAI", "BDCHAVESPED", true, "the SPED road names the file's document it came from"},
    // The file's assessment: its obligation (E116) and revenue code are read with it; the set has none.
    {"OKA_EMP_TAJUICMSE116", nullptr, false, "the obligation of the file's assessment, read from its E116"},
    {"TCODREC", nullptr, false, "the revenue code of the file's E116"},
    // What the EFD does not carry of the set.
    {"OKA_EMP_TD500SAI", "BDIDCONSASSI", true, "the subscriber's code of the master record: D500 has no field for it"},
    {"OKA_EMP_TD500SAI", "BDNRFATCOMER", true, "the commercial invoice number: empty in the set, D500 has no field for it"},
    {"OKA_EMP_TMOVPROSAI", "BDALIQPIS", true, "D510 carries the PIS value, not its rate"},
    {"OKA_EMP_TMOVPROSAI", "BDALIQCOFINS", true, "D510 carries the COFINS value, not its rate"},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALIQPIS", true, "D510 carries the PIS value, not its rate"},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALIQCOFINS", true, "D510 carries the COFINS value, not its rate"},
    {"TTERCEIRO", "BDCEPTER", true, "the registry record's postal code: 0150 has no field for it"},
    {"TTERCEIRO", "BDDDDTER", true, "the registry record's area code: 0150 has no field for it"},
    {"TTERCEIRO", "BDFONETER", true, "the registry record's phone: 0150 has no field for it"},
    {"TTERCEIRO", "BDCODPAIS", true, "the set has no country; 0150 gives Brazil (1058)"},
    {"TTERCEIRO_REF", "BDCODPAIS", true, "the set has no country; 0150 gives Brazil (1058)"},
    {"OKA_EMP_TMOVSAI", "BDCODCID", true, "the set names no city of the document; the SPED road takes the company's"},
    {"OKA_EMP_TMOVSAI", "BDESPECIE", true, "the species NFST the set gives its model-22 notes: D500 has no field for it"},
    {"TCADPRO_VINC", "BDCODTIPOSER", true, "the service type the SPED road gives the D510 product; the set has none"},
    {"OKA_EMP_TMOVPROSAI", "BDMOVFISICO", true, "physical movement: the set has no field, the SPED road marks it"},
    {"OKA_EMP_TMOVPROSAI", "BDORDEMPROORIG", true, "the D510 line number the SPED road keeps"},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDORDEMPROORIG", true, "the D510 line number the SPED road keeps"},
    // The item record has no ICMS situation, and this import leaves it empty (its exits are not held
    // to one); the EFD's D510 and D590 then go without CST_ICMS, which the SPED road reads as 000.
    {"OKA_EMP_TMOVPROSAI", "BDCODCSTICMS", true, "the set has no ICMS situation; the SPED road reads an empty one as 000"},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDCODCSTICMS", true, "the set has no ICMS situation; the SPED road reads an empty one as 000"},
    {"OKA_EMP_TMOVSAIITENS", "BDCODCSTICMS", true, "the set has no ICMS situation; the SPED road reads an empty one as 000"},
    // Amounts the set has no field for: empty by the set, 0 by the SPED writer.
    {"OKA_EMP_TD500SAI", "BDVLRCOBTERC", true, cZeroPeloSped},
    {"OKA_EMP_TD500SAI", "BDVLRCOFINS", true, cZeroPeloSped},
    {"OKA_EMP_TD500SAI", "BDVLROUTDESP", true, cZeroPeloSped},
    {"OKA_EMP_TD500SAI", "BDVLRPIS", true, cZeroPeloSped},
    {"OKA_EMP_TD500SAI", "BDVLRSERNTRIB", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQCREDPRESUMIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQFCPSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQICMSEFET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQICMSMONO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQICMSMONODIF", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQICMSMONORET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQICMSMONORETANT", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQIMCSSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQISSQN", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALIQSTSUBSTITUIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDALQFCP", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCFCPSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCICMSEFET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCICMSMONO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCICMSMONODIF", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCICMSMONORET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCICMSMONORETANT", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCICMSSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCISSQN", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDBCSTSUBSTITUIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDFCPRETIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDMOTDESONERACAO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDMOTICMSSTDESON", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDREDBCICMS", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRCBENEF", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRCREDPRESUMIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRFCP", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRFCPSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRFRETE", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSEFET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSMONO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSMONODIF", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSMONORET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSMONORETANT", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSSTDESON", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRICMSSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRISSQN", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRSEGURO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAI", "BDVLRSTSUBSTITUIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALIQFCPSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALIQICMSEFET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALIQIMCSSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALIQISSQN", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDALQFCP", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDBCFCPSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDBCICMSEFET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDBCICMSSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDBCISSQN", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDFCPRETIDO", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDVLRFCP", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDVLRFCPSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDVLRICMSEFET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDVLRICMSSTRET", true, cZeroPeloSped},
    {"OKA_EMP_TMOVPROSAIIMPORI", "BDVLRISSQN", true, cZeroPeloSped},
};

class MesmoConvenioSped : public teste::TPastaTeste {
protected:
  teste::TBancoTeste FConvenio, FSped;

  void Empresa(teste::TBancoTeste& prBanco) {
    std::string s;
    teste::InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
    ASSERT_EQ(teste::ExecutaEscrita(prBanco, "empresa criar --codigo 1 --nome Telecom --cnpj " + cCNPJEmpresa +
                                                 " --uf SP --municipio 3550308",
                                    s),
              0)
        << s;
    prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1 WHERE BDCODEMP = 1");
    ASSERT_EQ(teste::ExecutaEscrita(
                  prBanco, std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s),
              0)
        << s;
  }
  void Confere(teste::TBancoTeste& prBanco, const std::string& prOnde) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao())) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao())) << prOnde;
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
  static std::string Linhas(const std::vector<std::string>& prLinhas) {
    std::string w;
    for (const auto& l : prLinhas) w += l + "\r\n";
    return w;
  }
  // The set of March: a note to a company with a deduction after its priced item and a second item
  // of another CFOP, a note to a consumer (CPF) of 1.500,00.
  void GravaConjunto(const std::filesystem::path& prPasta) {
    Grava(prPasta / Nome2017("2403", 'C'), Linhas({"12.345.678/0001-95" + std::string(100, ' ')}));
    Grava(prPasta / Nome2017("2403", 'D'),
          Linhas({Cadastro(cCNPJCliente, "Jos\xe9 Telecom Ltda"), Cadastro("000" + cCPF, "Maria Souza")}));
    Grava(prPasta / Nome2017("2403", 'M'), Linhas({Mestre(cCNPJCliente, "Jos\xe9 Telecom Ltda", 1, 129500),
                                                    Mestre("000" + cCPF, "Maria Souza", 2, 150000)}));
    Grava(prPasta / Nome2017("2403", 'I'),
          Linhas({Item(1, "5307", "BL100", 100000), Item(1, "5307", "BL100", -500), Item(1, "5303", "TV200", 30000),
                  Item(2, "5303", "TV200", 150000)}));
  }
};

TEST_F(MesmoConvenioSped, TheSameNotesByTheirSetAndByTheirEFDStoreTheSameColumns) {
  Empresa(FConvenio);
  ASSERT_FALSE(HasFailure());
  const auto wPasta = FPasta / "c115";
  GravaConjunto(wPasta);
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(FConvenio, "importar convenio115 --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                                 teste::EmAspasShell(wPasta.string()),
                                  s),
            0)
      << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  Confere(FConvenio, "Convênio");
  const TRetrato wConvenio = Retrato(FConvenio.Conexao());
  EXPECT_EQ(teste::ExecutaEscrita(FConvenio, "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  const auto wArq = FPasta / "efd.txt";
  ASSERT_EQ(teste::ExecutaEscrita(FConvenio, "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 "
                                             "--saida " + teste::EmAspasShell(wArq.string()),
                                  s),
            0)
      << s;
  std::ifstream f(wArq, std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  const std::string wEfd = t.str();
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wEfd), std::vector<std::string>{}) << wEfd;
  EXPECT_NE(wEfd.find("|D510|"), std::string::npos) << wEfd;
  // The set has no ICMS situation: the export says which notes lack the CST its D510 and D590 require.
  EXPECT_NE(s.find("possui produtos sem CST de ICMS informada: os registros D510 e D590 pedem a situação tributária."),
            std::string::npos)
      << s;
  Empresa(FSped);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(teste::ExecutaEscrita(FSped, "importar sped --empresa 1 " + teste::EmAspasShell(wArq.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  Confere(FSped, "SPED");
  const auto wDiferencas = teste::Diferencas(wConvenio, Retrato(FSped.Conexao()), cDiferencasPorVia, "SPED", "Convênio");
  std::string wTexto;
  for (const auto& d : wDiferencas) wTexto += d + "\n";
  EXPECT_TRUE(wDiferencas.empty()) << wTexto << wEfd;
}

}  // namespace MesmoConvenioSpedComandoTest_
}  // namespace escrita
