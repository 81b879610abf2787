// NFS-e imported by "escrita importar nfse" come out in block A of the EFD Contribuições that
// "escrita exportar efd-contribuicoes" writes: an IPM text file of a company whose service of the
// notes' activity is a product of its registry, the note taken and the note provided each with its
// A100 and the A170 of its item (the product, the company's PIS/COFINS of taken or provided
// services), the file checked against the layout; imported again, the same block.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeBlocoAComandoTest_ {

namespace fs = std::filesystem;

std::string Coluna(const std::string& t, size_t n) { return t + std::string(n > t.size() ? n - t.size() : 0, ' '); }

// The export form of the IPM text: a note of prPrestador to prTomador with one service item of the
// activity 14.01, and the other party.
std::string NotaIPM(const std::string& prNumero, const std::string& prPrestador, const std::string& prTomador,
                    const std::string& prValor, const std::string& prOutro) {
  return "10;1;00000;" + std::string(10 - prNumero.size(), '0') + prNumero + ";202403001;J;" + Coluna(prPrestador, 14) +
         ";J;" + Coluna(prTomador, 14) + ";12/03/2024;" + prValor + ";E\r\n" + "20;;1;;032024;;;;;0001401;2.00;" + prValor +
         ";0;0;4203907;0;S\r\n" + "30;J;" + prOutro + ";Parte IPM " + prNumero +
         ";Rua das Flores;10;;Centro;Caçador;SC;89500000\r\n";
}

class ImportarNFSeBlocoAComando : public teste::TComandoTeste {
protected:
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // The exported file of March 2024 of company 3 (checked against the layout): its block A lines and
  // the registers of block 0 named.
  std::vector<std::string> Exporta(const std::string& prPasta, std::string& prArquivo) {
    std::string s;
    const fs::path p = FPasta / prPasta;
    fs::create_directory(p);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    std::ifstream f(p / "SPED_CONTRIBUICOES_000003_032024.txt", std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    prArquivo = t.str();
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(prArquivo), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(prArquivo), std::vector<std::string>{});
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|A", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(ImportarNFSeBlocoAComando, ImportedNotesComeOutInBlockAWithTheA170OfTheirServicesProduct) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos3 --cnpj 11444777000161 --uf SC --municipio 4203907", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 529.982.247-25 --nome-participante Tomador --especie NFSE "
                    "--serie A --leiaute 6 --desde 202001",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 3 --desde 202401 --incidencia 3 --criterio 3", s), 0) << s;
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TTABTIPODOCIPM (BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO) "
            "SELECT 31, BDCODCID, 202001, '1', 'Nota fiscal de serviço eletrônica' FROM TEMPRESAS WHERE BDCODEMP = 3");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABSITTRIBIPM VALUES (1, '0', 'TI', 'Tributada integralmente')");
  // The office's registry: activity 14.01 of the company's city is service 7, whose product the
  // company takes at CST 50 (1.65 / 7.60) and provides at CST 01 (0.65 / 3.00).
  for (int k : {1, 50}) {
    const std::string v = std::to_string(k), t = (k < 10 ? "0" : "") + v;
    c.ExecSQL("update or insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (" + v + ", '" + t +
              "') matching (BDCODCSTPIS)");
    c.ExecSQL("update or insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (" + v + ", '" + t +
              "') matching (BDCODCSTCOF)");
  }
  c.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade') "
            "matching (BDCODUNIMED)");
  c.ExecSQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (7, 'Consultoria')");
  c.ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, BDCONTABILIZAYK, "
            "BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) SELECT 501, '14.01', 7, BDCODCID, 202001, 'TRUE', "
            "'TRUE', 'FALSE', 'FALSE' FROM TEMPRESAS WHERE BDCODEMP = 3");
  c.ExecSQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (10, 'Consultoria', "
            "'CONSULT', 7)");
  c.ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODUNIMED, "
            "BDCODCSTPISENT, BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT, BDCODCSTPISSAI, BDCODCSTCOFSAI, BDALIQPIS, "
            "BDALIQCOF) VALUES (3, '10', 'Consultoria', 'Consultoria', 'CONS', 91, 50, 50, 1.65, 7.60, 1, 1, 0.65, 3.00)");
  // The office's table of the natures of the credit base, under keys of its own.
  c.ExecSQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) VALUES (11, "
            "'Aquisição de bens para revenda', 1)");
  c.ExecSQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) VALUES (13, "
            "'Aquisição de serviços utilizados como insumo', 3)");
  // Company 3 takes note 501 and provides note 502.
  const fs::path a = FPasta / "ipm.txt";
  std::ofstream(a, std::ios::binary) << NotaIPM("501", "12345678000195", "11444777000161", "300.00", "12345678000195") +
                                            NotaIPM("502", "11444777000161", "12345678000195", "120.00", "12345678000195");
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0")
      << s;
  ConfereLivros();
  // The taken item's row keeps the registry's key of its nature; the provided one has none.
  EXPECT_EQ(c.ValorSQL("select list(coalesce(a.BDNAT_BC_CRED, 0), ',') from OKA_EMP_TA170 a join OKA_EMP_TMOVSER s on "
                       "s.BDCODEMP = a.BDCODEMP and s.BDCHAVE = a.BDCHAVE where s.BDTIPLAN = 1")
                .AsStringDef(),
            "13");
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TA170 a join OKA_EMP_TMOVSER s on s.BDCODEMP = a.BDCODEMP and "
                       "s.BDCHAVE = a.BDCHAVE where s.BDTIPLAN = 0 and a.BDNAT_BC_CRED > 0")
                .AsInt64Def(),
            0);
  std::string wArquivo;
  const std::vector<std::string> wA = Exporta("ida", wArquivo);
  // Taken (IND_OPER 0, issued by others) and provided (1, own issue): the accounting value and ISS
  // of the item; one A170 each with the product under the company's code, CST and rates of its side;
  // the taken service's credit names the nature of its base (services used as inputs, 03).
  const std::vector<std::string> wEsperado{
      "|A001|0|",
      "|A010|11444777000161|",
      "|A100|0|1|2|00|A||501||12032024|12032024|300,00|0|0,00|300,00|4,95|300,00|22,80|0,00|0,00|6,00|",
      "|A170|1|Consultoria|Consultoria|300,00|0,00|03|0|50|300,00|1,6500|4,95|50|300,00|7,6000|22,80|||",
      "|A100|1|0|2|00|A||502||12032024|12032024|120,00|0|0,00|120,00|0,78|120,00|3,60|0,00|0,00|2,40|",
      "|A170|1|Consultoria|Consultoria|120,00|0,00|||01|120,00|0,6500|0,78|01|120,00|3,0000|3,60|||",
      "|A990|7|"};
  EXPECT_EQ(wA, wEsperado) << wArquivo;
  EXPECT_NE(wArquivo.find("|0200|Consultoria|Consultoria|||UN|"), std::string::npos) << wArquivo;

  // Imported again: nothing new, the same block.
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TA170").AsInt64Def(), 2);
  ConfereLivros();
  std::string wDeNovo;
  EXPECT_EQ(Exporta("volta", wDeNovo), wA);
}

}  // namespace ImportarNFSeBlocoAComandoTest_
}  // namespace escrita
