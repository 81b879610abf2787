// "escrita importar nfse" over IPM XML files of a company linked to the IPM layout: a taken note
// stored as taken and an issued note of two service items and two installments stored once as
// issued, a second run that adds nothing, the same notes for another company, and the ledger and
// orphan checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeIPMXMLComandoTest_ {

namespace fs = std::filesystem;

std::string Fixture(const std::string& prNome) {
  std::ifstream f(std::string(ESCRITA_FIXTURES_DIR) + "/nfse/ipm/" + prNome, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class ImportarNFSeIPMXMLComando : public teste::TComandoTeste {
protected:
  // The fixture with the company's CNPJ replaced by prCNPJ (punctuated as the files write it).
  std::string Arquivo(const std::string& prFixture, const std::string& prNome, const std::string& prCNPJ) {
    const fs::path p = FPasta / prNome;
    std::ofstream(p, std::ios::binary) << StringReplace(Fixture(prFixture), "11.222.333/0001-81", prCNPJ, {rfReplaceAll});
    return teste::EmAspasShell(p.string());
  }
  // Per stored entry of the company: number|kind|value|ISS base|withheld ISS|items|installments.
  std::vector<std::string> Notas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select s.BDNUMDOCINI, s.BDTIPLAN, s.BDVALORNOTA, "
             "(select count(*) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), "
             "(select count(*) from OKA_EMP_TMOVSERPAR p where p.BDCODEMP = s.BDCODEMP and p.BDCHAVE = s.BDCHAVE) "
             "from OKA_EMP_TMOVSER s where s.BDCODEMP = " + std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2, '.') + "|" +
                  l[3].AsString() + "|" + l[4].AsString());
    return w;
  }
  // Per stored entry: number|IR|PIS|COFINS|CSLL|ISS withheld.
  std::vector<std::string> Retencoes(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select s.BDNUMDOCINI, r.BDVLRIR, r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRCSOCIAL, r.BDISSRET from OKA_EMP_TMOVSER s "
             "join OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
             std::to_string(prEmp) + " order by s.BDNUMDOCINI")) {
      std::string t = l[0].AsString();
      for (size_t i = 1; i < l.size(); ++i) t += "|" + (l[i].IsNull() ? std::string("-") : l[i].AsCurrency().ToFixed(2, '.'));
      w.push_back(t);
    }
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportarNFSeIPMXMLComando, TakenAndIssuedNotesStoredOnceTheirWayForEachCompany) {
  std::string s;
  for (auto [wCodigo, wCNPJ] : {std::pair{3, "11444777000161"}, std::pair{4, "11222333000181"}}) {
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(wCodigo) + " --nome Servicos" + std::to_string(wCodigo) +
                          " --cnpj " + wCNPJ + " --uf SC --municipio 4204202",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + std::to_string(wCodigo) +
                          " --participante 529.982.247-25 --nome-participante Tomador --especie NFSE --serie A --leiaute 6 --desde 202001",
                      s),
              0)
        << s;
  }
  const std::string wEmpresa4 = Arquivo("tomada.xml", "tomada4.xml", "11.222.333/0001-81") + " " +
                                Arquivo("emitida.xml", "emitida4.xml", "11.222.333/0001-81");
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + wEmpresa4, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 2; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0")
      << s;
  // The issued note of 1,000 less its 100 of discount, its two service lines of one activity of the
  // company's city in one item, its two installments; the taken note taken.
  const std::vector<std::string> wEsperadas{"101|0|900.00|1|2", "201|1|500.00|1|0"};
  EXPECT_EQ(Notas(4), wEsperadas);
  // The issued note's own withholdings once, with the ISS its second line withheld.
  const std::vector<std::string> wRetencoes{"101|15.00|6.50|30.00|10.00|12.00", "201|7.50|-|-|-|25.00"};
  EXPECT_EQ(Retencoes(4), wRetencoes);
  // The series as the notes write it (serie_nfse 1), not the plan's A.
  std::vector<std::string> wSeries;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select BDNUMDOCINI, BDSERIE from OKA_EMP_TMOVSER where BDCODEMP = 4 order by BDNUMDOCINI"))
    wSeries.push_back(l[0].AsString() + "|" + Trim(l[1].AsStringDef()));
  EXPECT_EQ(wSeries, (std::vector<std::string>{"101|1", "201|1"}));
  ConfereLivros();

  // Again: nothing stored twice, each note told once as stored (the issued one of two lines too).
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + wEmpresa4, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 2; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Notas(4), wEsperadas);
  ConfereLivros();

  // Company 4's files are not company 3's; its own give the same entries, company 4's untouched.
  EXPECT_EQ(Escrita("importar nfse --empresa 3 " + wEmpresa4, s), 1) << s;
  EXPECT_NE(s.find("O arquivo tomada4.xml não pertence a esta empresa (CNPJ 11.444.777/0001-61): nenhuma das suas notas "
                   "cita a empresa como prestadora nem como tomadora."),
            std::string::npos)
      << s;
  EXPECT_TRUE(Notas(3).empty()) << s;
  ConfereLivros();
  const std::string wEmpresa3 = Arquivo("tomada.xml", "tomada3.xml", "11.444.777/0001-61") + " " +
                                Arquivo("emitida.xml", "emitida3.xml", "11.444.777/0001-61");
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + wEmpresa3, s), 0) << s;
  EXPECT_EQ(Notas(3), wEsperadas) << s;
  EXPECT_EQ(Retencoes(3), wRetencoes);
  EXPECT_EQ(Notas(4), wEsperadas);
  EXPECT_EQ(Retencoes(4), wRetencoes);
  ConfereLivros();
}

}  // namespace ImportarNFSeIPMXMLComandoTest_
}  // namespace escrita
