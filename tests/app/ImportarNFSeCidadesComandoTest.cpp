// NFS-e files of the cities' own systems imported as a new user imports them: a database made by
// "escrita banco criar", the company and its NFS-e defaults given by "escrita empresa criar|alterar"
// and "escrita empresa nfse" (the layout code of its city, its municipal registration), the files
// read by "escrita importar nfse", every command run as a process. The stored rows are compared
// with the files; each import is run again and for the other party of the notes; the ledger and
// orphan checks follow each step.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeCidadesComandoTest_ {

namespace fs = std::filesystem;

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prNome; }

std::string Valor2(const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2, '.'); }
std::string Texto(const Variant& v) { return v.IsNull() ? std::string("-") : Trim(v.AsString()); }

class ImportarNFSeCidadesComando : public teste::TPastaTeste {
protected:
  fs::path FBanco;

  void SetUp() override {
    teste::TPastaTeste::SetUp();
    FBanco = FPasta / "escrita.fdb";
    std::string s;
    ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  }
  int Escrita(const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscritaEm(FBanco.string(), prArgs, prSaida);
  }
  std::string Primeira(const std::string& s) { return s.substr(0, s.find('\n')); }
  void ConfereLivros(const std::string& prOnde) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    EXPECT_TRUE(teste::LivrosConferem(c)) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(c)) << prOnde;
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
  std::vector<std::vector<Variant>> Consulta(const std::string& prSQL) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    return c.ConsultaSQL(prSQL);
  }
  // The company's service entries by number: number|kind (0 provided, 1 taken)|participant|its
  // name|note value|situation|cancellation date|service city (IBGE)|ISS base|ISS|nature|withheld
  // ISS|IR|PIS|COFINS|CSLL.
  std::vector<std::string> Entradas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Consulta(
             "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, t.BDNOMETER, s.BDVALORNOTA, s.BDCODSITNF, s.BDDATACANC, "
             "c.BDCODIBGE, (select sum(i.BDBCISSSER) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and "
             "i.BDCHAVE = s.BDCHAVE), (select sum(i.BDVLRISSSER) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = "
             "s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), (select list(distinct i.BDCODNAT) from OKA_EMP_TMOVSERITENS i "
             "where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), r.BDISSRET, r.BDVLRIR, r.BDVLRPIS, "
             "r.BDVLRCOFINS, r.BDVLRCSOCIAL from OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER "
             "left join TCIDADE c on c.BDCODCID = s.BDCODCID left join OKA_EMP_TMOVSERRET r on r.BDCODEMP = "
             "s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
             std::to_string(prEmp) + " order by s.BDNUMDOCINI")) {
      std::string e = Texto(l[0]) + "|" + Texto(l[1]) + "|" + Texto(l[2]) + "|" + Texto(l[3]) + "|" + Valor2(l[4]) + "|" +
                      Texto(l[5]) + "|" + (l[6].IsNull() ? "-" : FormatDateTime("dd/mm/yyyy", l[6].AsDateTime())) + "|" +
                      Texto(l[7]);
      for (size_t i = 8; i < l.size(); ++i) e += "|" + (i == 10 ? Texto(l[i]) : Valor2(l[i]));
      w.push_back(e);
    }
    return w;
  }
  // The notes "--somente-leitura" answers for the files, by number.
  std::set<std::string> NotasLidas(int prEmp, const std::vector<std::string>& prArquivos) {
    std::string wArgs, s;
    for (const auto& a : prArquivos) wArgs += " " + teste::EmAspasShell(a);
    const fs::path j = FPasta / ("leitura" + std::to_string(prEmp) + ".json");
    EXPECT_EQ(Escrita("importar nfse --somente-leitura --empresa " + std::to_string(prEmp) + " --saida " +
                          teste::EmAspasShell(j.string()) + wArgs,
                      s),
              0)
        << s;
    std::set<std::string> w;
    std::ifstream f(j);
    if (!f) return w;
    const nlohmann::json d = nlohmann::json::parse(f, nullptr, false);
    if (d.is_object() && d.contains("NFSeProc"))
      for (const auto& n : d["NFSeProc"]) w.insert(n.value("wNrDocInicial", std::string()));
    return w;
  }
  // Companies (code, CNPJ, state, city) that keep the INSS their notes withhold, linked to the NFS-e
  // layout prLeiaute (prOpcoes: more options of "empresa nfse").
  void CriaEmpresasNFSe(const std::vector<std::tuple<int, std::string, std::string, std::string>>& prEmpresas,
                        const std::string& prLeiaute, const std::string& prOpcoes = "") {
    std::string s;
    for (const auto& [wCodigo, wCNPJ, wUF, wMunicipio] : prEmpresas) {
      const std::string c = std::to_string(wCodigo);
      ASSERT_EQ(Escrita("empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ + " --uf " + wUF +
                            " --municipio " + wMunicipio + " --retem-inss sim",
                        s),
                0)
          << s;
      ASSERT_EQ(Escrita("empresa nfse --codigo " + c + " --participante 111.444.777-35 --nome-participante Padrao "
                        "--especie NFSE --leiaute " + prLeiaute + " --desde 202001" + prOpcoes,
                        s),
                0)
          << s;
    }
  }
  // A service of company 3 by "produtos servico" (prServico: its code, description and activity),
  // provided at CST 01 (0,65 % and 3,00 %) and taken at CST 50 (1,65 % and 7,60 %).
  void CadastraServico(const std::string& prServico = "--codigo MANUT1401 --descricao \"Manutenção de máquinas\" "
                                                      "--atividade 14.01") {
    std::string s;
    ASSERT_EQ(Escrita("produtos servico --empresa 3 " + prServico + " --cst-saida 01 --pis-saida 0,65 --cofins-saida 3 "
                      "--cst-entrada 50 --pis-entrada 1,65 --cofins-entrada 7,60",
                      s),
              0)
        << s;
  }
  // One side of a layout's run: the company, the file arguments it imports, the summary of its first
  // and second runs, and the entries and INSS it then keeps.
  struct TLadoNFSe {
    int Empresa;
    std::string Lado, Arquivos, PrimeiraVez, SegundaVez;
    std::vector<std::string> Entradas, Inss;
  };
  // Each side imports its files, the provider then the taker, and all of it again: the stored rows,
  // the INSS and the books after every run.
  void ImportaDuasVezes(const std::string& prLeiaute, const std::vector<TLadoNFSe>& prLados) {
    std::string s;
    for (int wVez = 1; wVez <= 2; ++wVez)
      for (const TLadoNFSe& l : prLados) {
        ASSERT_EQ(Escrita("importar nfse --empresa " + std::to_string(l.Empresa) + l.Arquivos, s), 0) << s;
        EXPECT_EQ(Primeira(s), wVez == 1 ? l.PrimeiraVez : l.SegundaVez) << s;
        EXPECT_EQ(Entradas(l.Empresa), l.Entradas) << wVez;
        EXPECT_EQ(Inss(l.Empresa), l.Inss) << wVez;
        ConfereLivros(prLeiaute + ", " + l.Lado + ", vez " + std::to_string(wVez));
      }
  }
  // The INSS each entry of the company keeps: number|INSS withheld|its base.
  std::vector<std::string> Inss(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Consulta("select s.BDNUMDOCINI, d.BDRETINSS, d.BDVLRBASEINSS from OKA_EMP_TMOVSER s left join "
                                  "OKA_EMP_TMOVSERDED d on d.BDCODEMP = s.BDCODEMP and d.BDCHAVE = s.BDCHAVE where "
                                  "s.BDCODEMP = " + std::to_string(prEmp) + " order by 1"))
      w.push_back(Texto(l[0]) + "|" + Valor2(l[1]) + "|" + Valor2(l[2]));
    return w;
  }
  // The EFD Contribuições of March 2024 of the company (its content and structure checked): the
  // names of 0150 and the lines of A100 and A170, in the file's order.
  struct TBlocoA {
    std::vector<std::string> Nomes0150, Linhas;
    std::string Arquivo;
  };
  TBlocoA EfdContribuicoesMarco(int prEmp) {
    std::string s;
    const std::string c = std::to_string(prEmp);
    EXPECT_EQ(Escrita("empresa sped-contribuicoes --codigo " + c + " --desde 202401 --incidencia 3 --criterio 3 "
                      "--natureza-pj 00 --atividade 1",
                      s),
              0)
        << s;
    const fs::path p = FPasta / ("efd" + c);
    fs::create_directories(p);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + c + " --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    char wNome[64];
    std::snprintf(wNome, sizeof wNome, "SPED_CONTRIBUICOES_%06d_032024.txt", prEmp);
    std::ifstream f(p / wNome, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    TBlocoA w;
    w.Arquivo = t.str();
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(w.Arquivo), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(w.Arquivo), std::vector<std::string>{});
    for (const std::string& l : teste::LinhasEfd(w.Arquivo)) {
      if (l.rfind("|0150|", 0) == 0) {
        const size_t a = l.find('|', 6);
        w.Nomes0150.push_back(l.substr(a + 1, l.find('|', a + 1) - a - 1));
      }
      if (l.rfind("|A100|", 0) == 0 || l.rfind("|A170|", 0) == 0) w.Linhas.push_back(l);
    }
    return w;
  }
  // The layout "--identificar" answers for each file.
  std::vector<std::string> Identificados(int prEmp, const std::vector<std::string>& prArquivos) {
    std::string wArgs, s;
    for (const auto& a : prArquivos) wArgs += " " + teste::EmAspasShell(a);
    const fs::path j = FPasta / "identificados.json";
    EXPECT_EQ(Escrita("importar nfse --somente-leitura --identificar --empresa " + std::to_string(prEmp) + " --saida " +
                          teste::EmAspasShell(j.string()) + wArgs,
                      s),
              0)
        << s;
    std::vector<std::string> w;
    std::ifstream f(j);
    const nlohmann::json d = nlohmann::json::parse(f, nullptr, false);
    if (d.is_object() && d.contains("Arquivos"))
      for (const auto& a : d["Arquivos"]) w.push_back(a.value("leiaute", std::string()));
    return w;
  }
};

// Every layout code the import reads is taken by "empresa nfse --leiaute", listed with its name by
// "--help", and links the company's city to it; a code that is none is refused naming the list.
TEST_F(ImportarNFSeCidadesComando, EveryLayoutCodeIsListedByTheHelpAndLinksTheCity) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --municipio 3509502", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --help", s), 0) << s;
  const struct {
    int Codigo;
    const char* Nome;
  } cCodigos[] = {{1, "GISS Online"},  {3, "Betha"},         {4, "Ginfes"},       {5, "EISS"},
                  {6, "IPM"},          {7, "São Paulo"},     {8, "Taubaté"},      {9, "Blumenau"},
                  {10, "Abrasf"},      {11, "DEISS"},        {14, "Joinville"},   {15, "Camboriú"},
                  {16, "GovDigital"},  {17, "SimplISS"},     {19, "Thema"},       {20, "4R Sistemas"},
                  {21, "próprio do município"}, {22, "Bauhaus"}, {23, "Conam"},   {24, "DSF"},
                  {25, "Prescon"},     {26, "SIGISS Web"},   {27, "ISSWEB"},      {28, "SIGISS"},
                  {29, "GeisWeb"},     {30, "Cecam"},        {31, "Equiplano"},   {32, "Infisc"},
                  {33, "NFS-e Brasil"}, {34, "NFSeGiap"},    {35, "Siap"},        {36, "ARISS"},
                  {37, "EGOVERNE"},    {39, "Assessor Público"}, {40, "Fintel ISS"}, {41, "Siappa"},
                  {42, "iiSEGISS"},    {43, "e-ISS CEBI"},   {45, "SMART4SIS"},   {46, "Keep Informática"},
                  {47, "TIPLAN"},      {48, "eNota"},        {49, "Belém"},       {51, "EL"},
                  {52, "Tributos Municipais"}, {53, "Metropolis Web"}, {54, "PADRAOSPED"}, {58, "Síntese"},
                  {62, "nacional"},    {63, "ISSNet"},       {64, "eSiat"},       {65, "Pública"},
                  {66, "UneCont"},     {67, "Lençóis Paulista"}, {69, "SIGP"},    {0, "reconhece o leiaute"}};
  std::string wAjuda = s;
  for (char& c : wAjuda)
    if (c == '\n') c = ' ';
  std::string wAjudaJunta;
  for (size_t i = 0; i < wAjuda.size(); ++i)
    if (!(wAjuda[i] == ' ' && !wAjudaJunta.empty() && wAjudaJunta.back() == ' ')) wAjudaJunta += wAjuda[i];
  for (const auto& k : cCodigos) {
    const std::string c = std::to_string(k.Codigo);
    EXPECT_NE(wAjudaJunta.find(c + " " + k.Nome), std::string::npos) << c << "\n" << s;
    EXPECT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                      "--leiaute " + c + " --desde 202403",
                      s),
              0)
        << c << "\n" << s;
    const auto l = Consulta("select v.BDCODTIPOISS from OKA_BASE_TVINCULOISS v join TEMPRESAS e on e.BDCODCID = "
                            "v.BDCODCID where e.BDCODEMP = 3 and v.BDREFVINCISS = 202403");
    ASSERT_EQ(l.size(), 1u) << c;
    EXPECT_EQ(l[0][0].AsInt64Def(), k.Codigo);
  }
  for (const char* c : {"99", "50", "abc"}) {
    EXPECT_EQ(Escrita(std::string("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --leiaute ") + c +
                          " --desde 202403",
                      s),
              2)
        << c << "\n" << s;
    EXPECT_NE(s.find("escrita empresa nfse --help"), std::string::npos) << s;
  }
  // The codes the office's table of links takes without a reader of their files: refused with
  // that reason, the link left as it was.
  for (const char* c : {"2", "12", "13", "18", "60", "61"}) {
    EXPECT_EQ(Escrita(std::string("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --leiaute ") + c +
                          " --desde 202403",
                      s),
              2)
        << c << "\n" << s;
    EXPECT_NE(s.find(std::string("Leiaute de NFS-e ") + c + " sem leitor de arquivos"), std::string::npos) << s;
    EXPECT_EQ(s.find("inválido"), std::string::npos) << s;
  }
  EXPECT_EQ(Consulta("select v.BDCODTIPOISS from OKA_BASE_TVINCULOISS v where v.BDREFVINCISS = 202403")[0][0].AsInt64Def(),
            0);
}

// A company linked to recognition by content (0) given a file whose layout the recognition finds
// but does not read, and a file of no layout: each refused in a line that says what its content is
// and names the command that links the city to a layout (not a support ticket); nothing stored.
TEST_F(ImportarNFSeCidadesComando, AFileRecognitionDoesNotReadNamesItsLayoutAndTheCommand) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 0 --desde 202001",
                    s),
            0)
      << s;
  const std::string wComando = " Vincule o município da empresa ao leiaute do sistema da cidade com \"escrita empresa nfse "
                               "--codigo 3 --participante CNPJ --especie ESPÉCIE --leiaute CÓDIGO --desde AAAAMM\" "
                               "(\"escrita empresa nfse --help\" lista os códigos).";
  const struct {
    const char* Arquivo;
    const char* Motivo;
  } cCasos[] = {{"agill/notas.xml", "o seu conteúdo é do leiaute tnfse_Agill, que a importação com o leiaute reconhecido "
                                    "pelo conteúdo (0) não lê."},
                {"araxa/danificado.xml", "o seu conteúdo não é de nenhum leiaute de NFS-e que a importação reconheça."}};
  for (const auto& c : cCasos) {
    const std::string a = Fixture(c.Arquivo);
    EXPECT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 1) << s;
    EXPECT_EQ(Primeira(s), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 0; inconsistentes: 0; recusadas: 1") << s;
    EXPECT_NE(s.find("O arquivo " + a + " não foi importado: " + c.Motivo + wComando), std::string::npos) << s;
    EXPECT_EQ(s.find("chamado"), std::string::npos) << s;
  }
  EXPECT_EQ(Entradas(3), std::vector<std::string>{});
  ConfereLivros("sem leitor");
}

// The municipal registration is a registry field of the command line: shown by "empresa mostrar",
// changed and taken away by "empresa alterar"; a text that is none is refused.
TEST_F(ImportarNFSeCidadesComando, TheMunicipalRegistrationIsKeptAsTheCityWritesIt) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --im 1.234.567-8", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa mostrar --codigo 3", s), 0) << s;
  EXPECT_NE(s.find("\nInscrição municipal: 1.234.567-8\n"), std::string::npos) << s;
  ASSERT_EQ(Escrita("empresa alterar --codigo 3 --im 998877", s), 0) << s;
  EXPECT_EQ(Texto(Consulta("select BDIMEMP from TEMPRESAS where BDCODEMP = 3")[0][0]), "998877");
  for (const char* t : {"'IM 12'", "123456789012345678901"}) {
    EXPECT_EQ(Escrita(std::string("empresa alterar --codigo 3 --im ") + t, s), 2) << t << "\n" << s;
    EXPECT_NE(s.find("Inscrição municipal"), std::string::npos) << s;
  }
  EXPECT_EQ(Texto(Consulta("select BDIMEMP from TEMPRESAS where BDCODEMP = 3")[0][0]), "998877");
  ASSERT_EQ(Escrita("empresa alterar --codigo 3 --im ''", s), 0) << s;
  EXPECT_EQ(Texto(Consulta("select BDIMEMP from TEMPRESAS where BDCODEMP = 3")[0][0]), "-");
}

// A DSF answer of Campinas: the company's notes told by its municipal registration, which the
// command line records. Without it the file is not the company's and nothing is stored; with it, the
// provider's notes (one of three items, one cancelled, one taken) and, for the taker, its own taken
// notes; imported again, nothing twice; recognised and read by the read-only mode alike.
TEST_F(ImportarNFSeCidadesComando, DsfFilesAreTheCompanysByItsMunicipalRegistration) {
  std::string s;
  const std::string a = Fixture("dsf/leiaute-a.xml");
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --municipio 3509502", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 24 --desde 202001",
                    s),
            0)
      << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("não pertence a esta empresa (CNPJ 11.222.333/0001-81): as notas do DSF citam a empresa pela inscrição "
                   "municipal, e a empresa não tem uma. Informe-a com \"escrita empresa alterar --codigo 3 --im "
                   "INSCRIÇÃO\"."),
            std::string::npos)
      << s;
  EXPECT_EQ(Entradas(3), std::vector<std::string>{});
  ConfereLivros("sem inscrição");

  // Another registration: still not the company's file.
  ASSERT_EQ(Escrita("empresa alterar --codigo 3 --im 999", s), 0) << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("não pertence a esta empresa (CNPJ 11.222.333/0001-81): nenhuma nota cita a sua inscrição municipal 999"),
            std::string::npos)
      << s;
  EXPECT_EQ(Entradas(3), std::vector<std::string>{});

  // The file writes 123456; the office types it with the city's zeros. Items summed (100,00 +
  // 200,00 + 300,50), ISS at 2 %, IR 1,5 % and COFINS 3 % of the note; the cancelled note without
  // values (the layout's cancellation); the taken note of another provider.
  ASSERT_EQ(Escrita("empresa alterar --codigo 3 --im 000123456", s), 0) << s;
  const std::vector<std::string> wEsperadas3{
      "123|0|12.345.678/0001-95|Tomador Campinas Ltda|600.50|0|-|3509502|600.50|12.01|5933000|-|9.01|-|18.02|-",
      "124|0|12.345.678/0001-95|Tomador Campinas Ltda|0.00|2|12/03/2024|3509502|0.00|0.00|5933000|-|-|-|-|-",
      "125|1|98.765.432/0001-98|Prestador Campinas SA|10.00|0|-|3509502|10.00|0.20|1933000|-|0.15|-|0.30|-"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Entradas(3), wEsperadas3) << wVez;
    ConfereLivros("DSF, prestador, vez " + std::to_string(wVez));
  }
  EXPECT_EQ(Identificados(3, {a}), std::vector<std::string>{"tnfse_DSFNET"});
  EXPECT_EQ(NotasLidas(3, {a}), (std::set<std::string>{"123", "124", "125"}));

  // The taker, registered with its own registration from the start (the file names no provider's
  // name for these notes: the provider is stored by its CNPJ; the cancelled note it took is an
  // inconsistency of its review).
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Tomador --cnpj 12345678000195 --uf SP --municipio 3509502 --im 998877",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 111.444.777-35 --especie NFSE", s), 0) << s;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(a), s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Entradas(4),
              (std::vector<std::string>{
                  "123|1|11.222.333/0001-81|-|600.50|0|-|3509502|600.50|12.01|1933000|-|9.01|-|18.02|-",
                  "124|1|11.222.333/0001-81|-|0.00|2|12/03/2024|3509502|0.00|0.00|1933000|-|-|-|-|-"}))
        << s;
    ConfereLivros("DSF, tomador, vez " + std::to_string(wVez));
  }
  EXPECT_EQ(Entradas(3), wEsperadas3);
  EXPECT_EQ(NotasLidas(4, {a}), (std::set<std::string>{"123", "124"}));
}

// DSF notes of Campinas as the city writes them: the deductions a note lists leave its ISS base
// (1.000,00 less 1,00 at 5 %: 49,95), and an ISS of half a cent goes away from zero (21.000,50 at
// 5 %: 1.050,025, stored 1.050,03).
TEST_F(ImportarNFSeCidadesComando, DsfDeductionsLeaveTheIssBaseAndHalfCentsRoundAwayFromZero) {
  std::string s;
  const std::string a = Fixture("dsf/campinas-deducoes.xml");
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --municipio 3509502 --im 123456",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 24 --desde 202001",
                    s),
            0)
      << s;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 0) << s;
    EXPECT_EQ(Entradas(3),
              (std::vector<std::string>{
                  "201|0|12.345.678/0001-95|Tomador Campinas Ltda|1000.00|0|-|3509502|999.00|49.95|5933000|-|-|-|-|-",
                  "202|0|12.345.678/0001-95|Tomador Campinas Ltda|21000.50|0|-|3509502|21000.50|1050.03|5933000|-|-|-|-|-"}))
        << s;
    // In cents, as the note's ISS is (not 1.050,025 left to the rounding of whoever reads it).
    EXPECT_EQ(Consulta("select i.BDVLRISSSER from OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER m on m.BDCODEMP = "
                       "i.BDCODEMP and m.BDCHAVE = i.BDCHAVE where m.BDNUMDOCINI = '202'")[0][0]
                  .AsCurrency()
                  .ToFixed(4, '.'),
              "1050.0300");
    ConfereLivros("DSF, deduções, vez " + std::to_string(wVez));
  }
}

// A DSF note whose taker withholds the ISS (TipoRecolhimento "R"): the note's ISS is stored as
// withheld, for the provider and for the taker, twice; the note paid by the provider ("A") keeps
// none withheld.
TEST_F(ImportarNFSeCidadesComando, DsfIssWithheldByTheTakerIsStoredWithheld) {
  std::string s;
  std::ifstream f(Fixture("dsf/campinas-deducoes.xml"), std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  std::string x = t.str();
  const size_t wSegunda = x.find("<TipoRecolhimento>A<", x.find("<NumeroNota>000202<"));
  ASSERT_NE(wSegunda, std::string::npos);
  x.replace(wSegunda, 20, "<TipoRecolhimento>R<");
  const fs::path a = FPasta / "retido.xml";
  std::ofstream(a, std::ios::binary) << x;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --municipio 3509502 --im 123456",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Tomador --cnpj 12345678000195 --uf SP --municipio 3509502 --im 998877",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 24 --desde 202001",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 111.444.777-35 --especie NFSE", s), 0) << s;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    for (int wEmp : {3, 4}) {
      ASSERT_EQ(Escrita("importar nfse --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(a.string()), s), 0)
          << s;
      const std::vector<std::string> e = Entradas(wEmp);
      ASSERT_EQ(e.size(), 2u) << s;
      EXPECT_NE(e[0].find("|999.00|49.95|" + std::string(wEmp == 3 ? "5933000" : "1933000") + "|-|"), std::string::npos)
          << e[0];
      EXPECT_NE(e[1].find("|21000.50|1050.03|" + std::string(wEmp == 3 ? "5933000" : "1933000") + "|1050.03|"),
                std::string::npos)
          << e[1];
      ConfereLivros("DSF retido, empresa " + std::to_string(wEmp) + ", vez " + std::to_string(wVez));
    }
  }
}

// São Paulo's web-service answers, of the notes the company issued and of those it took, in a
// company linked to recognition by content (0): stored as the files say — the cancelled note
// cancelled on its date, the ISS base less the deductions, the withheld ISS, the IR, PIS, COFINS
// and CSLL of each note, the providers' names, the service city of the note — and a note of the
// taken file that names another taker left out. For the other company, its own notes of both
// files; twice each; the month's EFD Contribuições names every participant in 0150 and writes the
// A100 of each note.
TEST_F(ImportarNFSeCidadesComando, SaoPauloXmlIsStoredAsTheFilesSay) {
  std::string s;
  const std::vector<std::string> wArquivos{Fixture("saopaulo-xml/emitidas.xml"), Fixture("saopaulo-xml/recebidas.xml")};
  const std::string wArgs = " " + teste::EmAspasShell(wArquivos[0]) + " " + teste::EmAspasShell(wArquivos[1]);
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SP --municipio 3550308 --im 38112345",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 0 --desde 202001",
                    s),
            0)
      << s;
  const std::vector<std::string> wEsperadas3{
      "1001|0|12.345.678/0001-95|TOMADORA PAULISTANA SA|1217.80|0|-|3550308|677.20|33.86|5933000|33.86|18.27|7.92|36.53|"
      "12.18",
      "1002|0|12.345.678/0001-95|TOMADORA PAULISTANA SA|2500.00|2|12/03/2024|3550308|2500.00|125.00|5933000|-|-|-|-|-",
      "1003|0|11.444.777/0001-61|CARIOCA ENGENHARIA LTDA|3150.00|0|-|3550308|3150.00|157.50|5933000|-|47.25|20.48|94.50|"
      "31.50",
      "3001|1|98.765.432/0001-98|LIMPEZA E CONSERVACAO VERGUEIRO LTDA|3150.00|0|-|3550308|3150.00|157.50|1933000|157.50|"
      "47.25|20.48|94.50|31.50",
      "3002|1|98.765.432/0001-98|LIMPEZA E CONSERVACAO VERGUEIRO LTDA|4795.33|0|-|3550308|4795.33|95.91|1933000|-|71.93|"
      "31.17|143.86|47.95"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3" + wArgs, s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 2; notas importadas: 5; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 2; notas importadas: 0; já gravadas: 5; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Entradas(3), wEsperadas3) << wVez;
    ConfereLivros("São Paulo, vez " + std::to_string(wVez));
  }
  EXPECT_EQ(NotasLidas(3, wArquivos), (std::set<std::string>{"1001", "1002", "1003", "3001", "3002"}));
  // Named as São Paulo's, not as the city whose reader reads the same elements.
  EXPECT_EQ(Identificados(3, wArquivos), (std::vector<std::string>{"tnfse_SaoPaulo", "tnfse_SaoPaulo"}));

  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 3 --desde 202401 --incidencia 3 --criterio 3 --natureza-pj 00 "
                    "--atividade 1",
                    s),
            0)
      << s;
  const fs::path p = FPasta / "efd";
  fs::create_directory(p);
  ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(p.string()),
                    s),
            0)
      << s;
  std::ifstream f(p / "SPED_CONTRIBUICOES_000003_032024.txt", std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(t.str()), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(t.str()), std::vector<std::string>{});
  std::vector<std::string> w0150, wA100;
  for (const std::string& l : teste::LinhasEfd(t.str())) {
    if (l.rfind("|0150|", 0) == 0) w0150.push_back(l.substr(0, l.find("|1058|")));
    if (l.rfind("|A100|", 0) == 0) wA100.push_back(l);
  }
  EXPECT_EQ(w0150, (std::vector<std::string>{"|0150|2|TOMADORA PAULISTANA SA", "|0150|3|CARIOCA ENGENHARIA LTDA",
                                             "|0150|4|LIMPEZA E CONSERVACAO VERGUEIRO LTDA"}))
      << t.str();
  // Provided and taken, the cancelled one as code 02 without values; withholdings and ISS per note.
  EXPECT_EQ(wA100, (std::vector<std::string>{
                       "|A100|1|0|2|00|||1001|ABCD1234|05032024|05032024|1217,80|0|0,00|0,00|0,00|0,00|0,00|7,92|36,53|33,86|",
                       "|A100|1|0|2|02|||1002||||||||||||||",
                       "|A100|1|0|3|00|||1003|IJKL9012|20032024|20032024|3150,00|0|0,00|0,00|0,00|0,00|0,00|20,48|94,50|157,50|",
                       "|A100|0|1|4|00|||3001|QW12ER34|08032024|08032024|3150,00|0|0,00|0,00|0,00|0,00|0,00|20,48|94,50|157,50|",
                       "|A100|0|1|4|00|||3002|TY56UI78|15032024|15032024|4795,33|0|0,00|0,00|0,00|0,00|0,00|31,17|143,86|95,91|"}))
      << t.str();

  // The taker of 1001, 1002 and 3003 (the cancelled note it took is an inconsistency of its review).
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Tomadora --cnpj 12345678000195 --uf SP --municipio 3550308", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 111.444.777-35 --especie NFSE", s), 0) << s;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 4" + wArgs, s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 2; notas importadas: 3; já gravadas: 0; inconsistentes: 1; recusadas: 0"
                                     : "Arquivos lidos: 2; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Entradas(4),
              (std::vector<std::string>{
                  "1001|1|11.222.333/0001-81|SERVICOS PAULISTAS LTDA|1217.80|0|-|3550308|677.20|33.86|1933000|33.86|18.27|"
                  "7.92|36.53|12.18",
                  "1002|1|11.222.333/0001-81|SERVICOS PAULISTAS LTDA|2500.00|2|12/03/2024|3550308|2500.00|125.00|1933000|-|"
                  "-|-|-|-",
                  "3003|1|98.765.432/0001-98|LIMPEZA E CONSERVACAO VERGUEIRO LTDA|1000.00|0|-|3550308|1000.00|50.00|1933000|"
                  "-|-|-|-|-"}))
        << wVez;
    ConfereLivros("São Paulo, tomador, vez " + std::to_string(wVez));
  }
  EXPECT_EQ(Entradas(3), wEsperadas3);
}

// National NFS-e of a company linked to the national layout (62): the note issued in São Paulo to a
// taker of Rio de Janeiro is a service of the company's state (5.933, the nature its review expects
// of the note's city, no inconsistency), the taken notes of São Paulo and of Rio 1.933 and 2.933;
// each entry's service date is the note's competence (dCompet), its date the processing's; for the
// taker of Rio, the note issued in São Paulo is a service of another state (2.933). Register 0150
// keeps the street and the number apart.
TEST_F(ImportarNFSeCidadesComando, NationalNotesTakeTheirNatureAndServiceDateFromTheNote) {
  std::string s;
  const std::string d = Fixture("nacional/");
  const std::string wArgs = " " + teste::EmAspasShell(d + "emitida.xml") + " " + teste::EmAspasShell(d + "tomada.xml") + " " +
                            teste::EmAspasShell(d + "tomada-outro-estado.xml");
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome \"Servicos3 Ltda\" --cnpj 11222333000181 --uf SP --municipio 3550308", s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 62 --desde 202001",
                    s),
            0)
      << s;
  auto Datas = [&](int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Consulta("select s.BDNUMDOCINI, s.BDDATAEMISSAO, s.BDDT_EXE_SERV from OKA_EMP_TMOVSER s where "
                                  "s.BDCODEMP = " +
                                  std::to_string(prEmp) + " order by 1"))
      w.push_back(Texto(l[0]) + "|" + FormatDateTime("dd/mm/yyyy", l[1].AsDateTime()) + "|" +
                  FormatDateTime("dd/mm/yyyy", l[2].AsDateTime()));
    return w;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3" + wArgs, s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 3; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 3; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0")
        << s;
    std::vector<std::string> wNaturezas;
    for (const auto& l : Consulta("select s.BDNUMDOCINI, i.BDCODNAT from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on "
                                  "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = 3 order by 1"))
      wNaturezas.push_back(Texto(l[0]) + ":" + Texto(l[1]));
    EXPECT_EQ(wNaturezas, (std::vector<std::string>{"101:5933000", "202:1933000", "212:2933000"})) << s;
    EXPECT_EQ(Datas(3), (std::vector<std::string>{"101|15/03/2024|14/03/2024", "202|15/03/2024|14/03/2024",
                                                  "212|15/03/2024|14/03/2024"}));
    ConfereLivros("nacional, vez " + std::to_string(wVez));
  }
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 3 --desde 202401 --incidencia 3 --criterio 3 --natureza-pj 00 "
                    "--atividade 1",
                    s),
            0)
      << s;
  const fs::path p = FPasta / "efd";
  fs::create_directory(p);
  ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(p.string()),
                    s),
            0)
      << s;
  std::ifstream f(p / "SPED_CONTRIBUICOES_000003_032024.txt", std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(t.str()), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(t.str()), std::vector<std::string>{});
  EXPECT_NE(t.str().find("|0150|3|Consultoria Carioca Ltda|1058|45997418000153|||3304557||Rua da Assembleia|10||Centro|"),
            std::string::npos)
      << t.str();
  size_t wA100 = 0;
  for (const std::string& l : teste::LinhasEfd(t.str())) wA100 += l.rfind("|A100|", 0) == 0;
  EXPECT_EQ(wA100, 3u) << t.str();

  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Tomador --cnpj 12345678000195 --uf RJ --municipio 3304557", s), 0) << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 111.444.777-35 --especie NFSE --leiaute 62 --desde 202001", s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(d + "emitida.xml"), s), 0) << s;
  EXPECT_EQ(Primeira(s), "Arquivos lidos: 1; notas importadas: 1; já gravadas: 0; inconsistentes: 0; recusadas: 0") << s;
  const std::vector<std::string> e = Entradas(4);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NE(e[0].find("|2933000|"), std::string::npos) << e[0];
  ConfereLivros("nacional, tomador");
  EXPECT_EQ(NotasLidas(3, {d + "emitida.xml", d + "tomada.xml", d + "tomada-outro-estado.xml"}),
            (std::set<std::string>{"101", "202", "212"}));
}

// An Abrasf answer of several notes whose first note is of other parties: the file is the
// company's by its other notes, each note checked by itself; the first note's provider imports
// only that one. Twice each.
TEST_F(ImportarNFSeCidadesComando, AnAbrasfFileIsCheckedNoteByNote) {
  std::string s;
  std::ifstream f(Fixture("abrasf/emitida.xml"), std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  std::string x = t.str();
  x.replace(x.find("<Cnpj>11.222.333/0001-81</Cnpj>"), 31, "<Cnpj>98.765.432/0001-98</Cnpj>");
  x.replace(x.find("<Cnpj>12345678000195</Cnpj>"), 27, "<Cnpj>45997418000153</Cnpj>");
  const fs::path a = FPasta / "lista.xml";
  std::ofstream(a, std::ios::binary) << x;
  for (auto [wCodigo, wCNPJ] : {std::pair{3, "11222333000181"}, std::pair{4, "98765432000198"}}) {
    const std::string c = std::to_string(wCodigo);
    ASSERT_EQ(Escrita("empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                          " --uf SC --municipio 4205407",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + c + " --participante 111.444.777-35 --nome-participante Padrao "
                      "--especie NFSE --leiaute 10 --desde 202001",
                      s),
              0)
        << s;
  }
  auto Numeros = [&](int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Consulta("select BDNUMDOCINI, BDTIPLAN from OKA_EMP_TMOVSER where BDCODEMP = " +
                                  std::to_string(prEmp) + " order by 1"))
      w.push_back(Texto(l[0]) + "|" + Texto(l[1]));
    return w;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Numeros(3), (std::vector<std::string>{"102|0", "103|0"}));
    ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(a.string()), s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 1; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 1; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Numeros(4), std::vector<std::string>{"101|0"});
    ConfereLivros("Abrasf nota a nota, vez " + std::to_string(wVez));
  }
}

// The INSS an Abrasf note withholds (ValorInss 1.100,00) is kept with the entry of a company that
// keeps the INSS of its services, set by "empresa criar|alterar --retem-inss sim" alone; a company
// without it keeps none. Each database made by "banco criar", each import twice.
TEST_F(ImportarNFSeCidadesComando, TheInssAnAbrasfNoteWithholdsIsKeptForACompanyThatKeepsIt) {
  std::string s;
  const std::string a = Fixture("abrasf/tomada-retencoes.xml");
  auto Inss = [&]() {
    std::vector<std::string> w;
    for (const auto& l : Consulta("select s.BDNUMDOCINI, d.BDRETINSS, d.BDVLRBASEINSS from OKA_EMP_TMOVSER s left join "
                                  "OKA_EMP_TMOVSERDED d on d.BDCODEMP = s.BDCODEMP and d.BDCHAVE = s.BDCHAVE where "
                                  "s.BDCODEMP = 3 order by 1"))
      w.push_back(Texto(l[0]) + "|" + Valor2(l[1]) + "|" + Valor2(l[2]));
    return w;
  };
  const struct {
    const char* Banco;
    const char* Criar;    // options of "empresa criar"
    const char* Alterar;  // options of "empresa alterar" before the import ("" none)
    const char* Esperada;
  } cCasos[] = {{"sem.fdb", "", "", "3107|-|-"},
                {"criada.fdb", " --retem-inss sim", "", "3107|1100.00|10000.00"},
                {"alterada.fdb", "", " --retem-inss sim", "3107|1100.00|10000.00"},
                {"desligada.fdb", " --retem-inss sim", " --retem-inss não", "3107|-|-"}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Banco);
    FBanco = FPasta / c.Banco;
    ASSERT_EQ(Escrita("banco criar", s), 0) << s;
    ASSERT_EQ(Escrita(std::string("empresa criar --codigo 3 --nome Tomadora --cnpj 11222333000181 --uf SC --municipio "
                                  "4205407") + c.Criar,
                      s),
              0)
        << s;
    if (*c.Alterar) ASSERT_EQ(Escrita(std::string("empresa alterar --codigo 3") + c.Alterar, s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                      "--leiaute 10 --desde 202001",
                      s),
              0)
        << s;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 0) << s;
      EXPECT_EQ(Inss(), std::vector<std::string>{c.Esperada}) << s;
      ConfereLivros(std::string(c.Banco) + ", vez " + std::to_string(wVez));
    }
  }
  EXPECT_EQ(Escrita("empresa alterar --codigo 3 --retem-inss talvez", s), 2) << s;
}

// The program's own Abrasf notes, one of them in two files of the run: stored once, its copy
// counted once as stored already (the run ends well); imported again, every note is told once as
// stored already; the read-only mode reads and identifies the files as the import does.
TEST_F(ImportarNFSeCidadesComando, ANoteInTwoFilesOfARunIsCountedOnceAsStored) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11444777000161 --uf SC --municipio 4203907", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 10 --desde 202001",
                    s),
            0)
      << s;
  const fs::path p = FPasta / "notas";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 3 --pasta " + teste::EmAspasShell(p.string()), s), 0) << s;
  fs::copy_file(p / "nfse-2.xml", p / "nfse-9-copia.xml");
  const std::vector<std::string> wArquivos{(p / "nfse-1.xml").string(), (p / "nfse-2.xml").string(),
                                           (p / "nfse-3.xml").string(), (p / "nfse-9-copia.xml").string()};
  EXPECT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(p.string()), s), 0) << s;
  EXPECT_EQ(Primeira(s), "Arquivos lidos: 4; notas importadas: 3; já gravadas: 1; inconsistentes: 0; recusadas: 0") << s;
  EXPECT_NE(s.find("O documento \"2\" repetido no arquivo!"), std::string::npos) << s;
  ConfereLivros("primeira vez");
  EXPECT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(p.string()), s), 0) << s;
  EXPECT_EQ(Primeira(s), "Arquivos lidos: 4; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0") << s;
  EXPECT_EQ(s.find("repetido"), std::string::npos) << s;
  EXPECT_EQ(Consulta("select count(*) from OKA_EMP_TMOVSER")[0][0].AsInt64Def(), 3);
  ConfereLivros("segunda vez");
  EXPECT_EQ(Identificados(3, wArquivos), std::vector<std::string>(4, "tnfse_Abrasf"));
  EXPECT_EQ(NotasLidas(3, wArquivos), (std::set<std::string>{"1", "2", "3"}));
}

// A NotaControl (ISSWeb) note in the Abrasf form: the service rendered in Campinas by a company of
// Jundiaí is of Campinas (its service municipality), a city the registry lacked, registered once
// with its name and state; the taker's import of the same note gives its entry the same city.
// Twice each, ledger and orphan checks.
TEST_F(ImportarNFSeCidadesComando, NotaControlNotesAreOfTheirServiceMunicipality) {
  std::string s;
  const std::string a = teste::EmAspasShell(Fixture("notacontrol/abrasf-servico-em-campinas.xml"));
  const struct {
    int Empresa;
    const char* CNPJ;
    const char* Nome;
    const char* Entrada;
  } cEmpresas[] = {{5, "11222333000181", "Servicos de Jundiai", "7701|0|12.345.678/0001-95"},
                   {6, "12345678000195", "Tomador Servicos", "7701|1|11.222.333/0001-81"}};
  for (const auto& e : cEmpresas) {
    const std::string c = std::to_string(e.Empresa);
    ASSERT_EQ(Escrita("empresa criar --codigo " + c + " --nome \"" + e.Nome + "\" --cnpj " + e.CNPJ +
                          " --uf SP --municipio 3525904",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + c + " --participante 111.444.777-35 --nome-participante Padrao --especie "
                      "NFSE --leiaute 27 --desde 202001",
                      s),
              0)
        << s;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::to_string(e.Empresa) + ", vez " + std::to_string(wVez));
      ASSERT_EQ(Escrita("importar nfse --empresa " + c + " " + a, s), 0) << s;
      EXPECT_EQ(Primeira(s), wVez == 1
                                 ? "Arquivos lidos: 1; notas importadas: 1; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                 : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 1; inconsistentes: 0; recusadas: 0")
          << s;
      const std::vector<std::string> w = Entradas(e.Empresa);
      ASSERT_EQ(w.size(), 1u) << s;
      EXPECT_EQ(w[0].rfind(std::string(e.Entrada) + "|", 0), 0u) << w[0];
      EXPECT_NE(w[0].find("|1850.00|0|-|3509502|"), std::string::npos) << w[0];
      std::vector<std::string> wCidades;
      for (const auto& l : Consulta("select c.BDNOMCID, u.BDSIGLAUF from TCIDADE c join TUF u on u.BDCODUF = c.BDCODUF "
                                    "where c.BDCODIBGE = 3509502"))
        wCidades.push_back(Texto(l[0]) + "|" + Texto(l[1]));
      EXPECT_EQ(wCidades, std::vector<std::string>{"Campinas|SP"});
      ConfereLivros("notacontrol");
    }
  }
}

// A Pública file (the provider's domain) is read by the Pública reader, an Abrasf file of another
// provider by the Abrasf reader, never by the Pública one: the identification of the command says
// so for each; a company of Itajaí linked to the Pública layout imports the Pública notes, twice.
TEST_F(ImportarNFSeCidadesComando, PublicaFilesGoToThePublicaReaderAndAbrasfFilesNever) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 7 --nome \"Prestadora Itajai\" --cnpj 11222333000181 --uf SC --municipio "
                    "4208203",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 7 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--leiaute 65 --desde 202001",
                    s),
            0)
      << s;
  EXPECT_EQ(Identificados(7, {Fixture("publica/notas.xml"), Fixture("abrasf/emitida.xml"), Fixture("abrasf/tomada.xml")}),
            (std::vector<std::string>{"tnfse_Publica", "tnfse_Abrasf", "tnfse_Abrasf"}));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 7 " + teste::EmAspasShell(Fixture("publica/notas.xml")), s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
        << s;
    const std::vector<std::string> e = Entradas(7);
    ASSERT_EQ(e.size(), 2u) << s;
    EXPECT_EQ(e[0].rfind("7001|0|12.345.678/0001-95|Porto Navegantes Logistica SA|3000.00|0|", 0), 0u) << e[0];
    EXPECT_EQ(e[1].rfind("7002|0|12.345.678/0001-95|Porto Navegantes Logistica SA|450.00|0|", 0), 0u) << e[1];
    ConfereLivros("publica, vez " + std::to_string(wVez));
  }
}


// A Ginfes answer of a Guarulhos company as the city's system writes it (the "ns3"/"ns4" prefixes,
// amounts with the decimal point, the rate as a fraction): a note of 10.228,96 with deductions out
// of the ISS base and the federal withholdings to a taker of another state, a cancelled note, and a
// note the company took with its ISS withheld. Imported for the provider and for the taker, each
// twice; a company neither note cites is refused in the one wording; the read-only answer has the
// same notes; ledger and orphan checks after each run.
TEST_F(ImportarNFSeCidadesComando, GinfesNotesAreStoredAsTheFileSays) {
  std::string s;
  auto Nota = [](const std::string& prNumero, const std::string& prPrestador, const std::string& prNomePrestador,
                 const std::string& prTomador, const std::string& prNomeTomador, const std::string& prCidadeTomador,
                 const std::string& prUFTomador, const std::string& prValores, const std::string& prCancelamento) {
    return "<ns3:CompNfse><ns4:Nfse><ns4:InfNfse><ns4:Numero>" + prNumero + "</ns4:Numero><ns4:CodigoVerificacao>GV" +
           prNumero + "</ns4:CodigoVerificacao><ns4:DataEmissao>2024-03-12T10:00:00</ns4:DataEmissao>"
           "<ns4:NaturezaOperacao>1</ns4:NaturezaOperacao><ns4:Competencia>2024-03-01T00:00:00</ns4:Competencia>"
           "<ns4:Servico><ns4:Valores>" + prValores + "</ns4:Valores><ns4:ItemListaServico>1401</ns4:ItemListaServico>"
           "<ns4:CodigoTributacaoMunicipio>140101</ns4:CodigoTributacaoMunicipio><ns4:Discriminacao>Manutenção"
           "</ns4:Discriminacao><ns4:MunicipioPrestacaoServico>3518800</ns4:MunicipioPrestacaoServico></ns4:Servico>"
           "<ns4:PrestadorServico><ns4:IdentificacaoPrestador><ns4:Cnpj>" + prPrestador + "</ns4:Cnpj>"
           "</ns4:IdentificacaoPrestador><ns4:RazaoSocial>" + prNomePrestador + "</ns4:RazaoSocial><ns4:Endereco>"
           "<ns4:Endereco>Rua do Prestador</ns4:Endereco><ns4:Numero>10</ns4:Numero><ns4:CodigoMunicipio>3518800"
           "</ns4:CodigoMunicipio><ns4:Uf>SP</ns4:Uf></ns4:Endereco></ns4:PrestadorServico><ns4:TomadorServico>"
           "<ns4:IdentificacaoTomador><ns4:CpfCnpj><ns4:Cnpj>" + prTomador + "</ns4:Cnpj></ns4:CpfCnpj>"
           "</ns4:IdentificacaoTomador><ns4:RazaoSocial>" + prNomeTomador + "</ns4:RazaoSocial><ns4:Endereco>"
           "<ns4:Endereco>Avenida Rio Branco</ns4:Endereco><ns4:Numero>45</ns4:Numero><ns4:CodigoMunicipio>" +
           prCidadeTomador + "</ns4:CodigoMunicipio><ns4:Uf>" + prUFTomador + "</ns4:Uf></ns4:Endereco>"
           "</ns4:TomadorServico></ns4:InfNfse></ns4:Nfse>" + prCancelamento + "</ns3:CompNfse>";
  };
  const std::string wTexto =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:ConsultarNfseResposta xmlns:ns3=\"http://www.ginfes.com.br/"
      "servico_consultar_nfse_resposta_v03.xsd\" xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"><ns3:ListaNfse>" +
      Nota("101", "11222333000181", "GUARULHOS SERVICOS LTDA", "33000167000101", "CARIOCA ENGENHARIA LTDA", "3304557",
           "RJ",
           "<ns4:ValorServicos>10228.96</ns4:ValorServicos><ns4:ValorDeducoes>228.96</ns4:ValorDeducoes>"
           "<ns4:ValorPis>66.49</ns4:ValorPis><ns4:ValorCofins>306.87</ns4:ValorCofins><ns4:ValorInss>0</ns4:ValorInss>"
           "<ns4:ValorIr>153.43</ns4:ValorIr><ns4:ValorCsll>102.29</ns4:ValorCsll><ns4:IssRetido>2</ns4:IssRetido>"
           "<ns4:ValorIss>200.00</ns4:ValorIss><ns4:BaseCalculo>10000.00</ns4:BaseCalculo><ns4:Aliquota>0.02"
           "</ns4:Aliquota>",
           "") +
      Nota("102", "11222333000181", "GUARULHOS SERVICOS LTDA", "33000167000101", "CARIOCA ENGENHARIA LTDA", "3304557",
           "RJ",
           "<ns4:ValorServicos>1500.00</ns4:ValorServicos><ns4:IssRetido>2</ns4:IssRetido><ns4:ValorIss>30.00"
           "</ns4:ValorIss><ns4:BaseCalculo>1500.00</ns4:BaseCalculo><ns4:Aliquota>0.02</ns4:Aliquota>",
           "<ns4:NfseCancelamento><ns4:Confirmacao><ns4:InfConfirmacaoCancelamento><ns4:Sucesso>true</ns4:Sucesso>"
           "<ns4:DataHora>2024-03-14T08:00:00</ns4:DataHora></ns4:InfConfirmacaoCancelamento></ns4:Confirmacao>"
           "</ns4:NfseCancelamento>") +
      Nota("201", "12345678000195", "LIMPEZA GUARULHOS LTDA", "11222333000181", "GUARULHOS SERVICOS LTDA", "3518800",
           "SP",
           "<ns4:ValorServicos>2500.00</ns4:ValorServicos><ns4:IssRetido>1</ns4:IssRetido><ns4:ValorIssRetido>125.00"
           "</ns4:ValorIssRetido><ns4:ValorIss>125.00</ns4:ValorIss><ns4:BaseCalculo>2500.00</ns4:BaseCalculo>"
           "<ns4:Aliquota>0.05</ns4:Aliquota>",
           "") +
      "</ns3:ListaNfse></ns3:ConsultarNfseResposta>";
  const fs::path a = FPasta / "ginfes-marco.xml";
  std::ofstream(a, std::ios::binary) << wTexto;
  const std::string wArg = " " + teste::EmAspasShell(a.string());
  for (auto [wCodigo, wCNPJ, wUF, wMunicipio] :
       {std::tuple{2, "45997418000153", "SP", "3518800"}, std::tuple{3, "11222333000181", "SP", "3518800"},
        std::tuple{4, "33000167000101", "RJ", "3304557"}}) {
    const std::string c = std::to_string(wCodigo);
    ASSERT_EQ(Escrita(std::string("empresa criar --codigo ") + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                          " --uf " + wUF + " --municipio " + wMunicipio,
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + c + " --participante 111.444.777-35 --nome-participante Padrao "
                      "--especie NFSE --leiaute 4 --desde 202001",
                      s),
              0)
        << s;
  }
  // The provider's: 101 of the value written, the deductions out of the ISS base (10.000,00 at 2 %), its
  // withholdings, a service of Guarulhos (5.933 for the company of São Paulo state); 102 cancelled on
  // the day the city confirmed it, its values zeroed; 201 taken with its ISS withheld.
  const std::vector<std::string> wEsperadas3{
      "101|0|33.000.167/0001-01|CARIOCA ENGENHARIA LTDA|10228.96|0|-|3518800|10000.00|200.00|5933000|-|153.43|66.49|"
      "306.87|102.29",
      "102|0|33.000.167/0001-01|CARIOCA ENGENHARIA LTDA|0.00|2|14/03/2024|3518800|0.00|0.00|5933000|-|-|-|-|-",
      "201|1|12.345.678/0001-95|LIMPEZA GUARULHOS LTDA|2500.00|0|-|3518800|2500.00|125.00|1933000|125.00|-|-|-|-"};
  // The taker's of Rio de Janeiro: the same notes taken, a service of another state (2.933); the
  // cancelled one is an inconsistency of its review the first time.
  const std::vector<std::string> wEsperadas4{
      "101|1|11.222.333/0001-81|GUARULHOS SERVICOS LTDA|10228.96|0|-|3518800|10000.00|200.00|2933000|-|153.43|66.49|"
      "306.87|102.29",
      "102|1|11.222.333/0001-81|GUARULHOS SERVICOS LTDA|0.00|2|14/03/2024|3518800|0.00|0.00|2933000|-|-|-|-|-"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3" + wArg, s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Entradas(3), wEsperadas3) << wVez;
    ConfereLivros("Ginfes, prestador, vez " + std::to_string(wVez));
    ASSERT_EQ(Escrita("importar nfse --empresa 4" + wArg, s), 0) << s;
    EXPECT_EQ(Primeira(s), wVez == 1 ? "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0"
                                     : "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
        << s;
    EXPECT_EQ(Entradas(4), wEsperadas4) << wVez;
    ConfereLivros("Ginfes, tomador, vez " + std::to_string(wVez));
  }
  EXPECT_EQ(Escrita("importar nfse --empresa 2" + wArg, s), 1) << s;
  EXPECT_NE(s.find("não pertence a esta empresa (CNPJ 45.997.418/0001-53): nenhuma das suas notas cita a empresa como "
                   "prestadora nem como tomadora."),
            std::string::npos)
      << s;
  EXPECT_TRUE(Entradas(2).empty());
  ConfereLivros("Ginfes, outra empresa");
  EXPECT_EQ(NotasLidas(3, {a.string()}), (std::set<std::string>{"101", "102", "201"}));

  // The EFD Contribuições of the month: the parties named in 0150, an A100 per note (the cancelled
  // one as code 02 without values).
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 3 --desde 202401 --incidencia 3 --criterio 3 --natureza-pj 00 "
                    "--atividade 1",
                    s),
            0)
      << s;
  const fs::path p = FPasta / "efd";
  fs::create_directory(p);
  ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(p.string()),
                    s),
            0)
      << s;
  std::ifstream f(p / "SPED_CONTRIBUICOES_000003_032024.txt", std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(t.str()), std::vector<std::string>{});
  std::vector<std::string> w0150, wA100;
  for (const std::string& l : teste::LinhasEfd(t.str())) {
    if (l.rfind("|0150|", 0) == 0) w0150.push_back(l.substr(0, l.find("|1058|")));
    if (l.rfind("|A100|", 0) == 0) wA100.push_back(l);
  }
  EXPECT_EQ(w0150, (std::vector<std::string>{"|0150|2|CARIOCA ENGENHARIA LTDA", "|0150|3|LIMPEZA GUARULHOS LTDA"}))
      << t.str();
  // The PIS and COFINS withheld and the ISS of each note as the file gives them.
  EXPECT_EQ(wA100, (std::vector<std::string>{
                       "|A100|1|0|2|00|||101|GV101|12032024|12032024|10228,96|0|0,00|0,00|0,00|0,00|0,00|66,49|306,87|200,00|",
                       "|A100|1|0|2|02|||102||||||||||||||",
                       "|A100|0|1|3|00|||201|GV201|12032024|12032024|2500,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|125,00|"}))
      << t.str();
}


// The IPM XML of a Chapecó company as the city's system writes it (ISO-8859-1, amounts with the
// thousands point and the decimal comma, the provider named by its document and the city's own
// code alone): a note of 10.228,96 with a deduction out of the ISS base and every federal
// withholding, INSS included, to a taker of Rio Grande do Sul, a cancelled note, a note to a
// client of the city, and in the file of taken notes a note of that client with its ISS withheld.
// The service of the notes' activity registered by "produtos servico". Imported for the provider
// and for the taker, each twice; the read-only answer has the same notes; the provider's EFD
// Contribuições has the A100 and the A170 of each note with the parties named in 0150.
TEST_F(ImportarNFSeCidadesComando, IpmXmlNotesAreStoredAsTheFileSays) {
  std::string s;
  auto Nota = [](const std::string& prNumero, const std::string& prSituacao, const std::string& prPrestador,
                 const std::string& prTomador, const std::string& prNome, const std::string& prCidade,
                 const std::string& prTotal, const std::string& prRetencoes, const std::string& prItem) {
    return "<nfse><nf><numero_nfse>" + prNumero + "</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>12/03/2024"
           "</data_nfse><hora_nfse>09:30:00</hora_nfse><data_fato>11/03/2024</data_fato><situacao>" + prSituacao +
           "</situacao><situacao_codigo_nfse>" + (prSituacao == "C" ? "2" : "1") + "</situacao_codigo_nfse>"
           "<valor_total>" + prTotal + "</valor_total><valor_desconto>0,00</valor_desconto>" + prRetencoes +
           "<valor_rps>0,00</valor_rps><observacao>Manutenção de março</observacao><cod_verificador_autenticidade>"
           "IPM" + prNumero + "</cod_verificador_autenticidade></nf><prestador><cpfcnpj>" + prPrestador +
           "</cpfcnpj><cidade>8357</cidade></prestador><tomador><endereco_informado>S</endereco_informado><tipo>J"
           "</tipo><cpfcnpj>" + prTomador + "</cpfcnpj><ie>0</ie><nome_razao_social>" + prNome +
           "</nome_razao_social><sobrenome_nome_fantasia>0</sobrenome_nome_fantasia><logradouro>Avenida Ipiranga, "
           "1200</logradouro><email></email><complemento></complemento><bairro>Centro</bairro><cidade>" + prCidade +
           "</cidade><cep>90160093</cep><ddd_fone_comercial></ddd_fone_comercial><fone_comercial></fone_comercial>"
           "<ddd_fone_residencial></ddd_fone_residencial><fone_residencial></fone_residencial><ddd_fax></ddd_fax>"
           "<fone_fax></fone_fax></tomador><itens><lista><codigo_local_prestacao_servico>4204202"
           "</codigo_local_prestacao_servico><codigo_item_lista_servico>1401</codigo_item_lista_servico>"
           "<descritivo>Manutenção de máquinas</descritivo>" + prItem + "</lista></itens><parcelas></parcelas></nfse>";
  };
  const std::string wSemRetencoes = "<valor_ir>0,00</valor_ir><valor_inss>0,00</valor_inss><valor_contribuicao_social>"
                                    "0,00</valor_contribuicao_social><valor_pis>0,00</valor_pis><valor_cofins>0,00"
                                    "</valor_cofins>";
  const std::string wEmitidas =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><notas>" +
      Nota("301", "N", "11.222.333/0001-81", "33.000.167/0001-01", "GAUCHA ENGENHARIA LTDA", "4314902", "10.228,96",
           "<valor_ir>153,43</valor_ir><valor_inss>1.125,19</valor_inss><valor_contribuicao_social>102,29"
           "</valor_contribuicao_social><valor_pis>66,49</valor_pis><valor_cofins>306,87</valor_cofins>",
           "<aliquota_item_lista_servico>2,00</aliquota_item_lista_servico><situacao_tributaria>00"
           "</situacao_tributaria><valor_tributavel>10.228,96</valor_tributavel><valor_deducao>228,96</valor_deducao>"
           "<valor_issrf>0,00</valor_issrf>") +
      Nota("302", "C", "11.222.333/0001-81", "33.000.167/0001-01", "GAUCHA ENGENHARIA LTDA", "4314902", "1.500,00",
           wSemRetencoes,
           "<aliquota_item_lista_servico>2,00</aliquota_item_lista_servico><situacao_tributaria>00"
           "</situacao_tributaria><valor_tributavel>1.500,00</valor_tributavel><valor_issrf>0,00</valor_issrf>") +
      Nota("303", "N", "11.222.333/0001-81", "12.345.678/0001-95", "OESTE MAQUINAS LTDA", "4204202", "2.000,00",
           wSemRetencoes,
           "<aliquota_item_lista_servico>3,00</aliquota_item_lista_servico><situacao_tributaria>00"
           "</situacao_tributaria><valor_tributavel>2.000,00</valor_tributavel><valor_issrf>0,00</valor_issrf>") +
      "</notas>";
  const std::string wRecebidas =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><notas>" +
      Nota("401", "N", "12.345.678/0001-95", "11.222.333/0001-81", "CHAPECO SERVICOS LTDA", "4204202", "800,00",
           "<valor_ir>12,00</valor_ir><valor_inss>0,00</valor_inss><valor_contribuicao_social>0,00"
           "</valor_contribuicao_social><valor_pis>0,00</valor_pis><valor_cofins>0,00</valor_cofins>",
           "<aliquota_item_lista_servico>3,00</aliquota_item_lista_servico><situacao_tributaria>00"
           "</situacao_tributaria><valor_tributavel>800,00</valor_tributavel><valor_issrf>24,00</valor_issrf>") +
      "</notas>";
  const fs::path e = FPasta / "ipm-emitidas.xml", r = FPasta / "ipm-recebidas.xml";
  std::ofstream(e, std::ios::binary) << wEmitidas;
  std::ofstream(r, std::ios::binary) << wRecebidas;
  CriaEmpresasNFSe({{3, "11222333000181", "SC", "4204202"}, {4, "33000167000101", "RS", "4314902"}}, "6", " --serie A");
  if (HasFatalFailure()) return;
  // The activity 14.01 of Chapecó, a service the company provides and takes.
  CadastraServico();
  if (HasFatalFailure()) return;
  const std::string wArg3 = " " + teste::EmAspasShell(e.string()) + " " + teste::EmAspasShell(r.string());
  const std::string wArg4 = " " + teste::EmAspasShell(e.string());
  // The provider's: 301 of the value written, its deduction out of the ISS base (10.000,00 at 2 %),
  // its withholdings, INSS kept; 302 cancelled on its issue (the file gives no other day), its values
  // kept as the company's parameters keep them; 303 to a client of the city; 401
  // taken from that client, its ISS withheld. Every service of Chapecó (5.933 and 1.933), series 1.
  const std::vector<std::string> wEsperadas3{
      "301|0|33.000.167/0001-01|GAUCHA ENGENHARIA LTDA|10228.96|0|-|4204202|10000.00|200.00|5933000|-|153.43|66.49|"
      "306.87|102.29",
      "302|0|33.000.167/0001-01|GAUCHA ENGENHARIA LTDA|1500.00|2|12/03/2024|4204202|1500.00|30.00|5933000|-|-|-|-|-",
      "303|0|12.345.678/0001-95|OESTE MAQUINAS LTDA|2000.00|0|-|4204202|2000.00|60.00|5933000|-|-|-|-|-",
      "401|1|12.345.678/0001-95|OESTE MAQUINAS LTDA|800.00|0|-|4204202|800.00|24.00|1933000|24.00|12.00|-|-|-"};
  const std::vector<std::string> wEsperadas4{
      "301|1|11.222.333/0001-81|-|10228.96|0|-|4204202|10000.00|200.00|2933000|-|153.43|66.49|306.87|102.29",
      "302|1|11.222.333/0001-81|-|1500.00|2|12/03/2024|4204202|1500.00|30.00|2933000|-|-|-|-|-"};
  ImportaDuasVezes("IPM XML",
                   {{3, "prestador", wArg3,
                     "Arquivos lidos: 2; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
                     "Arquivos lidos: 2; notas importadas: 0; já gravadas: 4; inconsistentes: 0; recusadas: 0",
                     wEsperadas3,
                     {"301|1125.19|10228.96", "302|-|-", "303|-|-", "401|-|-"}},
                    {4, "tomador", wArg4,
                     "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0",
                     "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0",
                     wEsperadas4,
                     {"301|1125.19|10228.96", "302|-|-"}}});
  if (HasFatalFailure()) return;
  std::vector<std::string> wSeries;
  for (const auto& l : Consulta("select BDNUMDOCINI, BDSERIE from OKA_EMP_TMOVSER order by BDCODEMP, BDNUMDOCINI"))
    wSeries.push_back(Texto(l[0]) + "|" + Texto(l[1]));
  EXPECT_EQ(wSeries, (std::vector<std::string>{"301|1", "302|1", "303|1", "401|1", "301|1", "302|1"}));
  EXPECT_EQ(NotasLidas(3, {e.string(), r.string()}), (std::set<std::string>{"301", "302", "303", "401"}));
  EXPECT_EQ(NotasLidas(4, {e.string()}), (std::set<std::string>{"301", "302"}));

  const TBlocoA b = EfdContribuicoesMarco(3);
  EXPECT_EQ(b.Nomes0150, (std::vector<std::string>{"GAUCHA ENGENHARIA LTDA", "OESTE MAQUINAS LTDA"})) << b.Arquivo;
  // Each note's value, ISS and withheld PIS/COFINS as the file gives them, its issue the day of the
  // service; the A170 of each item with the service's product (the file in ISO-8859-1), its side's
  // CST and rates on the item's value, the taken one's credit of services used as inputs (03).
  EXPECT_EQ(b.Linhas, (std::vector<std::string>{
                          "|A100|1|0|2|00|1||301|IPM301|12032024|12032024|10228,96|0|0,00|10228,96|66,49|10228,96|306,87|66,49|306,87|200,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|10228,96|0,00|||01|10228,96|0,6500|66,49|01|10228,96|3,0000|306,87|||",
                          "|A100|1|0|2|02|1||302||||||||||||||",
                          "|A100|1|0|3|00|1||303|IPM303|12032024|12032024|2000,00|0|0,00|2000,00|13,00|2000,00|60,00|0,00|0,00|60,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|2000,00|0,00|||01|2000,00|0,6500|13,00|01|2000,00|3,0000|60,00|||",
                          "|A100|0|1|3|00|1||401|IPM401|12032024|12032024|800,00|0|0,00|800,00|13,20|800,00|60,80|0,00|0,00|24,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|800,00|0,00|03|0|50|800,00|1,6500|13,20|50|800,00|7,6000|60,80|||"}))
      << b.Arquivo;
  EXPECT_NE(b.Arquivo.find("|0200|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|||UN|09|||00|"), std::string::npos) << b.Arquivo;
}


// The IPM text of the same city as its system writes it (the long records 10, 20 and 30 of fixed
// widths separated by ";", amounts with the decimal point, the service city as the IBGE code in eight
// digits): the notes of the XML case in the text form, the taken one in a file of its own. The
// service of the activity registered by "produtos servico"; imported for the provider and for the
// taker, each twice; the read-only answer has the same notes; the provider's EFD Contribuições has
// the A100 and the A170 of each note with the parties named in 0150.
TEST_F(ImportarNFSeCidadesComando, IpmTextNotesAreStoredAsTheFileSays) {
  std::string s;
  auto Esq = [](const std::string& t, size_t n) { return t + std::string(n > t.size() ? n - t.size() : 0, ' '); };
  auto Dir = [](const std::string& t, size_t n) { return std::string(n > t.size() ? n - t.size() : 0, ' ') + t; };
  struct TParte {
    std::string Documento, Nome, Rua, Numero, Bairro, Cidade, UF, CEP;
  };
  auto Nota = [&](const std::string& prNumero, const std::string& prSituacao, const std::string& prPrestador,
                  const std::string& prTomador, const TParte& prOutro, const std::string& prValor,
                  const std::string& prIR, const std::string& prINSS, const std::string& prCSLL,
                  const std::string& prPIS, const std::string& prCOFINS, const std::string& prAliquota,
                  const std::string& prBase, const std::string& prDeducoes, const std::string& prRetido) {
    return "10;J;" + prPrestador + ";1;" + Dir(prNumero, 18) + ";" + Esq("IPM" + prNumero, 40) + ";12/03/2024;" +
           std::string(8, ' ') + ";J;" + prTomador + ";" + Dir(prValor, 18) + ";" + Dir("0.00", 18) + ";" +
           Dir(prIR, 18) + ";" + Dir(prINSS, 18) + ";" + Dir(prCSLL, 18) + ";" + prSituacao + ";" +
           Esq("Manutencao de marco", 250) + ";" + std::string(10, ' ') + ";" + std::string(250, ' ') + ";" +
           Dir(prPIS, 18) + ";" + Dir(prCOFINS, 18) + ";" + Dir("0.00", 18) + ";N;\r\n" + "20;J;" + prPrestador +
           ";1;" + Dir("1", 18) + ";" + Esq("1401", 7) + ";" + Dir(prAliquota, 6) + ";" +
           Esq("Manutencao de maquinas", 250) + ";00;" + Dir(prBase, 18) + ";" + Dir(prDeducoes, 18) + ";" +
           Dir(prRetido, 18) + ";04204202;N;\r\n" + "30;J;" + prOutro.Documento + ";" + Esq(prOutro.Nome, 40) + ";" +
           Esq(prOutro.Rua, 40) + ";" + Esq(prOutro.Numero, 6) + ";" + Esq("", 20) + ";" + Esq(prOutro.Bairro, 20) +
           ";" + Esq(prOutro.Cidade, 30) + ";" + prOutro.UF + ";" + prOutro.CEP + ";" + Esq("", 12) + ";" +
           Esq("", 12) + ";" + Esq("", 62) + "\r\n";
  };
  const TParte wGaucha{"33000167000101", "GAUCHA ENGENHARIA LTDA", "Avenida Ipiranga", "1200", "Azenha", "Porto Alegre",
                       "RS", "90160093"};
  const TParte wOeste{"12345678000195", "OESTE MAQUINAS LTDA", "Rua Marechal Bormann", "88", "Centro", "Chapeco", "SC",
                      "89802000"};
  const std::string wEmitidas =
      Nota("5001", "N", "11222333000181", "33000167000101", wGaucha, "10228.96", "153.43", "1125.19", "102.29",
           "66.49", "306.87", "2.00", "10000.00", "228.96", "0.00") +
      Nota("5002", "C", "11222333000181", "33000167000101", wGaucha, "1500.00", "0.00", "0.00", "0.00", "0.00", "0.00",
           "2.00", "1500.00", "0.00", "0.00") +
      Nota("5003", "N", "11222333000181", "12345678000195", wOeste, "2000.00", "0.00", "0.00", "0.00", "0.00", "0.00",
           "3.00", "2000.00", "0.00", "0.00");
  // The taker's own file of the notes it took: the record 30 names the provider.
  const TParte wChapeco{"11222333000181", "CHAPECO SERVICOS LTDA", "Rua Nereu Ramos", "501", "Centro", "Chapeco", "SC",
                        "89801023"};
  const std::string wRecebidas4 =
      Nota("5001", "N", "11222333000181", "33000167000101", wChapeco, "10228.96", "153.43", "1125.19", "102.29",
           "66.49", "306.87", "2.00", "10000.00", "228.96", "0.00") +
      Nota("5002", "C", "11222333000181", "33000167000101", wChapeco, "1500.00", "0.00", "0.00", "0.00", "0.00", "0.00",
           "2.00", "1500.00", "0.00", "0.00");
  const std::string wRecebidas = Nota("6001", "N", "12345678000195", "11222333000181", wOeste, "800.00", "12.00", "0.00",
                                      "0.00", "0.00", "0.00", "3.00", "800.00", "0.00", "24.00");
  ASSERT_EQ(wEmitidas.substr(0, wEmitidas.find('\r')).size(), 788u);
  const fs::path e = FPasta / "ipm-emitidas.txt", r = FPasta / "ipm-recebidas.txt", r4 = FPasta / "ipm-recebidas4.txt";
  std::ofstream(e, std::ios::binary) << wEmitidas;
  std::ofstream(r, std::ios::binary) << wRecebidas;
  std::ofstream(r4, std::ios::binary) << wRecebidas4;
  CriaEmpresasNFSe({{3, "11222333000181", "SC", "4204202"}, {4, "33000167000101", "RS", "4314902"}}, "6", " --serie A");
  if (HasFatalFailure()) return;
  CadastraServico();
  if (HasFatalFailure()) return;
  const std::string wArg3 = " " + teste::EmAspasShell(e.string()) + " " + teste::EmAspasShell(r.string());
  const std::string wArg4 = " " + teste::EmAspasShell(r4.string());
  const std::vector<std::string> wEsperadas3{
      "5001|0|33.000.167/0001-01|GAUCHA ENGENHARIA LTDA|10228.96|0|-|4204202|10000.00|200.00|5933000|-|153.43|66.49|"
      "306.87|102.29",
      "5002|0|33.000.167/0001-01|GAUCHA ENGENHARIA LTDA|0.00|2|12/03/2024|4204202|0.00|0.00|5933000|-|-|-|-|-",
      "5003|0|12.345.678/0001-95|OESTE MAQUINAS LTDA|2000.00|0|-|4204202|2000.00|60.00|5933000|-|-|-|-|-",
      "6001|1|12.345.678/0001-95|OESTE MAQUINAS LTDA|800.00|0|-|4204202|800.00|24.00|1933000|24.00|12.00|-|-|-"};
  const std::vector<std::string> wEsperadas4{
      "5001|1|11.222.333/0001-81|CHAPECO SERVICOS LTDA|10228.96|0|-|4204202|10000.00|200.00|2933000|-|153.43|66.49|"
      "306.87|102.29",
      "5002|1|11.222.333/0001-81|CHAPECO SERVICOS LTDA|0.00|2|12/03/2024|4204202|0.00|0.00|2933000|-|-|-|-|-"};
  ImportaDuasVezes("IPM texto",
                   {{3, "prestador", wArg3,
                     "Arquivos lidos: 2; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
                     "Arquivos lidos: 2; notas importadas: 0; já gravadas: 4; inconsistentes: 0; recusadas: 0",
                     wEsperadas3,
                     {"5001|1125.19|10228.96", "5002|-|-", "5003|-|-", "6001|-|-"}},
                    {4, "tomador", wArg4,
                     "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0",
                     "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0",
                     wEsperadas4,
                     {"5001|1125.19|10228.96", "5002|-|-"}}});
  if (HasFatalFailure()) return;
  EXPECT_EQ(NotasLidas(3, {e.string(), r.string()}), (std::set<std::string>{"5001", "5002", "5003", "6001"}));
  EXPECT_EQ(NotasLidas(4, {r4.string()}), (std::set<std::string>{"5001", "5002"}));
  // The provider's file is not the taker's own: its notes are the taker's all the same, and the
  // provider's file read with the taker's a note at a time.
  EXPECT_EQ(Escrita("importar nfse --empresa 4" + std::string(" ") + teste::EmAspasShell(e.string()), s), 0) << s;
  EXPECT_EQ(Primeira(s), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0") << s;

  const TBlocoA b = EfdContribuicoesMarco(3);
  EXPECT_EQ(b.Nomes0150, (std::vector<std::string>{"GAUCHA ENGENHARIA LTDA", "OESTE MAQUINAS LTDA"})) << b.Arquivo;
  // The taker of Porto Alegre with its city's code.
  EXPECT_NE(b.Arquivo.find("|0150|2|GAUCHA ENGENHARIA LTDA|1058|33000167000101|||4314902|"), std::string::npos)
      << b.Arquivo;
  EXPECT_EQ(b.Linhas, (std::vector<std::string>{
                          "|A100|1|0|2|00|A||5001|IPM5001|12032024|12032024|10228,96|0|0,00|10228,96|66,49|10228,96|306,87|66,49|306,87|200,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|10228,96|0,00|||01|10228,96|0,6500|66,49|01|10228,96|3,0000|306,87|||",
                          "|A100|1|0|2|02|A||5002||||||||||||||",
                          "|A100|1|0|3|00|A||5003|IPM5003|12032024|12032024|2000,00|0|0,00|2000,00|13,00|2000,00|60,00|0,00|0,00|60,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|2000,00|0,00|||01|2000,00|0,6500|13,00|01|2000,00|3,0000|60,00|||",
                          "|A100|0|1|3|00|A||6001|IPM6001|12032024|12032024|800,00|0|0,00|800,00|13,20|800,00|60,80|0,00|0,00|24,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|800,00|0,00|03|0|50|800,00|1,6500|13,20|50|800,00|7,6000|60,80|||"}))
      << b.Arquivo;
}


// The Equiplano export of a Toledo company as the city's system writes it (a "listaNfs" of "nfs"
// notes, each with its services, the note's ISS and withholdings, "Sim"/"Não" flags): a note of
// 10.228,96 with a deduction out of the ISS base and every federal withholding, INSS included, to a
// taker of Santa Catarina; a cancelled note; a note of two services of their own rates to a client
// of the city, first in the file; a note the company took from that client with its ISS withheld.
// The services of the notes' activities registered by "produtos servico". Imported for the provider
// and for the taker, each twice; the read-only answer has the same notes; the provider's EFD
// Contribuições has the A100 and the A170 of each note with the parties named in 0150.
TEST_F(ImportarNFSeCidadesComando, EquiplanoNotesAreStoredAsTheFileSays) {
  std::string s;
  auto Parte = [](const char* prPapel, const char* prNome, const std::string& prDocumento, const std::string& prNomeParte,
                  const std::string& prIBGE, const std::string& prUF) {
    return std::string("<") + prPapel + "><nrDocumento>" + prDocumento + "</nrDocumento><" + prNome + ">" +
           prNomeParte + "</" + prNome + "><dsEndereco>Rua Barao do Rio Branco</dsEndereco><nrEndereco>100"
           "</nrEndereco><nmBairro>Centro</nmBairro><cdIbge>" + prIBGE + "</cdIbge><nmUf>" + prUF + "</nmUf>"
           "<nrCep>85900000</nrCep></" + prPapel + ">";
  };
  auto Nota = [&](const std::string& prNumero, const std::string& prCancelada, const std::string& prPrestador,
                  const std::string& prTomador, const std::string& prServicos, const std::string& prTributos) {
    return "<nfs><nrNfs>" + prNumero + "</nrNfs><cdAutenticacao>EQ" + prNumero + "</cdAutenticacao><dtEmissaoNfs>"
           "2024-03-12T10:00:00</dtEmissaoNfs><isNfsCancelada>" + prCancelada + "</isNfsCancelada>" + prPrestador +
           prTomador + "<servicos>" + prServicos + "</servicos>" + prTributos + "</nfs>";
  };
  auto Servico = [](const std::string& prItem, const std::string& prValor, const std::string& prDeducao,
                    const std::string& prAliquota) {
    return "<servico><nrServico>" + prItem + "</nrServico><vlServico>" + prValor + "</vlServico><vlDeducao>" +
           prDeducao + "</vlDeducao><vlAliquota>" + prAliquota + "</vlAliquota></servico>";
  };
  const std::string wToledo = Parte("prestadorServico", "nmPrestador", "11222333000181", "TOLEDO SERVICOS LTDA",
                                    "4127700", "PR");
  const std::string wOestePrestador =
      Parte("prestadorServico", "nmPrestador", "12345678000195", "OESTE MAQUINAS LTDA", "4127700", "PR");
  const std::string wOesteTomador =
      Parte("tomadorServico", "nmTomador", "12345678000195", "OESTE MAQUINAS LTDA", "4127700", "PR");
  const std::string wToledoTomador =
      Parte("tomadorServico", "nmTomador", "11222333000181", "TOLEDO SERVICOS LTDA", "4127700", "PR");
  const std::string wCatarinense =
      Parte("tomadorServico", "nmTomador", "33000167000101", "CATARINENSE ENGENHARIA LTDA", "4209102", "SC");
  const std::string wNotas =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><listaNfs>" +
      Nota("703", "Não", wToledo, wOesteTomador,
           Servico("1401", "1000.00", "0.00", "2.00") + Servico("1402", "500.00", "0.00", "3.00"),
           "<vlImposto>35.00</vlImposto><isIssRetido>Não</isIssRetido>") +
      Nota("701", "Não", wToledo, wCatarinense, Servico("1401", "10228.96", "228.96", "2.00"),
           "<vlImposto>200.00</vlImposto><vlIrpj>153.43</vlIrpj><vlInss>1125.19</vlInss><vlPis>66.49</vlPis>"
           "<vlCofins>306.87</vlCofins><vlCsll>102.29</vlCsll><isIssRetido>Não</isIssRetido>") +
      Nota("702", "Sim", wToledo, wCatarinense, Servico("1401", "1500.00", "0.00", "2.00"),
           "<vlImposto>30.00</vlImposto><isIssRetido>Não</isIssRetido>") +
      Nota("801", "Não", wOestePrestador, wToledoTomador, Servico("1401", "800.00", "0.00", "3.00"),
           "<vlImposto>24.00</vlImposto><vlIrpj>12.00</vlIrpj><isIssRetido>Sim</isIssRetido>") +
      "</listaNfs>";
  const fs::path a = FPasta / "equiplano-marco.xml";
  std::ofstream(a, std::ios::binary) << wNotas;
  CriaEmpresasNFSe({{3, "11222333000181", "PR", "4127700"}, {4, "33000167000101", "SC", "4209102"}}, "31");
  if (HasFatalFailure()) return;
  CadastraServico();
  CadastraServico("--codigo ASSIST1402 --descricao \"Assistência técnica\" --atividade 14.02");
  if (HasFatalFailure()) return;
  const std::string wArg = " " + teste::EmAspasShell(a.string());
  const std::vector<std::string> wEsperadas3{
      "701|0|33.000.167/0001-01|CATARINENSE ENGENHARIA LTDA|10228.96|0|-|4127700|10000.00|200.00|5933000|-|153.43|"
      "66.49|306.87|102.29",
      "702|0|33.000.167/0001-01|CATARINENSE ENGENHARIA LTDA|1500.00|2|12/03/2024|4127700|1500.00|30.00|5933000|-|-|-|-|-",
      "703|0|12.345.678/0001-95|OESTE MAQUINAS LTDA|1500.00|0|-|4127700|1500.00|35.00|5933000|-|-|-|-|-",
      "801|1|12.345.678/0001-95|OESTE MAQUINAS LTDA|800.00|0|-|4127700|800.00|24.00|1933000|24.00|12.00|-|-|-"};
  const std::vector<std::string> wEsperadas4{
      "701|1|11.222.333/0001-81|TOLEDO SERVICOS LTDA|10228.96|0|-|4127700|10000.00|200.00|2933000|-|153.43|66.49|"
      "306.87|102.29",
      "702|1|11.222.333/0001-81|TOLEDO SERVICOS LTDA|1500.00|2|12/03/2024|4127700|1500.00|30.00|2933000|-|-|-|-|-"};
  ImportaDuasVezes("Equiplano",
                   {{3, "prestador", wArg,
                     "Arquivos lidos: 1; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
                     "Arquivos lidos: 1; notas importadas: 0; já gravadas: 4; inconsistentes: 0; recusadas: 0",
                     wEsperadas3,
                     {"701|1125.19|10228.96", "702|-|-", "703|-|-", "801|-|-"}},
                    {4, "tomador", wArg,
                     "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0",
                     "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0",
                     wEsperadas4,
                     {"701|1125.19|10228.96", "702|-|-"}}});
  if (HasFatalFailure()) return;
  // The two services of 703 each at its own rate, with its own ISS (20,00 and 15,00 of the note's 35,00).
  std::vector<std::string> wItens;
  for (const auto& l : Consulta("select i.BDVLRCONTAB, i.BDALIQREDISSSER, i.BDBCISSSER, i.BDVLRISSSER from "
                                "OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = "
                                "i.BDCHAVE where s.BDCODEMP = 3 and s.BDNUMDOCINI = '703' order by i.BDORDEM"))
    wItens.push_back(Valor2(l[0]) + "|" + Valor2(l[1]) + "|" + Valor2(l[2]) + "|" + Valor2(l[3]));
  EXPECT_EQ(wItens, (std::vector<std::string>{"1000.00|2.00|1000.00|20.00", "500.00|3.00|500.00|15.00"}));
  EXPECT_EQ(NotasLidas(3, {a.string()}), (std::set<std::string>{"701", "702", "703", "801"}));
  EXPECT_EQ(NotasLidas(4, {a.string()}), (std::set<std::string>{"701", "702"}));

  const TBlocoA b = EfdContribuicoesMarco(3);
  EXPECT_EQ(b.Nomes0150, (std::vector<std::string>{"CATARINENSE ENGENHARIA LTDA", "OESTE MAQUINAS LTDA"})) << b.Arquivo;
  // Each note's value, ISS and withheld PIS/COFINS as the file gives them; the A170 of each service
  // with its product, its side's CST and rates on the service's value.
  EXPECT_EQ(b.Linhas, (std::vector<std::string>{
                          "|A100|1|0|2|00|||701|EQ701|12032024|12032024|10228,96|0|0,00|10228,96|66,49|10228,96|306,87|66,49|306,87|200,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|10228,96|0,00|||01|10228,96|0,6500|66,49|01|10228,96|3,0000|306,87|||",
                          "|A100|1|0|2|02|||702||||||||||||||",
                          "|A100|1|0|3|00|||703|EQ703|12032024|12032024|1500,00|0|0,00|1500,00|9,75|1500,00|45,00|0,00|0,00|35,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|1000,00|0,00|||01|1000,00|0,6500|6,50|01|1000,00|3,0000|30,00|||",
                          "|A170|2|ASSIST1402|Assist\xEAncia t\xE9" "cnica|500,00|0,00|||01|500,00|0,6500|3,25|01|500,00|3,0000|15,00|||",
                          "|A100|0|1|3|00|||801|EQ801|12032024|12032024|800,00|0|0,00|800,00|13,20|800,00|60,80|0,00|0,00|24,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|800,00|0,00|03|0|50|800,00|1,6500|13,20|50|800,00|7,6000|60,80|||"}))
      << b.Arquivo;
}


// An ISSNet answer of a Campo Grande company as the city's system writes it (the "tc:" prefix, the
// parties' city and state as "Cidade" and "Estado", the rate as a percentage): a note of 10.228,96
// with deductions out of the ISS base and every federal withholding, INSS included, to a taker of
// Mato Grosso; a note cancelled on the day the city confirmed it; a note the company took with its
// ISS withheld. The service of the notes' activity registered by "produtos servico". Imported for the
// provider and for the taker, each twice; the read-only answer has the same notes; the provider's
// EFD Contribuições has the A100 and the A170 of each note with the parties named in 0150.
TEST_F(ImportarNFSeCidadesComando, IssNetNotesAreStoredAsTheFileSays) {
  std::string s;
  auto Parte = [](const char* prPapel, const char* prIdentificacao, const std::string& prCNPJ, const std::string& prNome,
                  const std::string& prCidade, const std::string& prUF) {
    return std::string("<tc:") + prPapel + "><tc:" + prIdentificacao + "><tc:CpfCnpj><tc:Cnpj>" + prCNPJ +
           "</tc:Cnpj></tc:CpfCnpj></tc:" + prIdentificacao + "><tc:RazaoSocial>" + prNome + "</tc:RazaoSocial>"
           "<tc:Endereco><tc:Endereco>Rua 14 de Julho</tc:Endereco><tc:Numero>2500</tc:Numero><tc:Bairro>Centro"
           "</tc:Bairro><tc:Cidade>" + prCidade + "</tc:Cidade><tc:Estado>" + prUF + "</tc:Estado><tc:Cep>79002333"
           "</tc:Cep></tc:Endereco></tc:" + prPapel + ">";
  };
  auto Nota = [&](const std::string& prNumero, const std::string& prPrestador, const std::string& prTomador,
                  const std::string& prValores, const std::string& prCancelamento) {
    return "<CompNfse><tc:Nfse><tc:InfNfse><tc:Numero>" + prNumero + "</tc:Numero><tc:CodigoVerificacao>ISN" + prNumero +
           "</tc:CodigoVerificacao><tc:DataEmissao>2024-03-12T10:00:00</tc:DataEmissao><tc:NaturezaOperacao>1"
           "</tc:NaturezaOperacao><tc:OptanteSimplesNacional>2</tc:OptanteSimplesNacional><tc:IncentivadorCultural>2"
           "</tc:IncentivadorCultural><tc:Competencia>2024-03-01T00:00:00</tc:Competencia><tc:Servico><tc:Valores>" +
           prValores + "</tc:Valores><tc:ItemListaServico>14.01</tc:ItemListaServico><tc:CodigoTributacaoMunicipio>"
           "1401</tc:CodigoTributacaoMunicipio><tc:Discriminacao>Manutenção de máquinas</tc:Discriminacao>"
           "<tc:MunicipioPrestacaoServico>5002704</tc:MunicipioPrestacaoServico></tc:Servico>" + prPrestador +
           prTomador + "<tc:OrgaoGerador><tc:CodigoMunicipio>5002704</tc:CodigoMunicipio><tc:Uf>MS</tc:Uf>"
           "</tc:OrgaoGerador></tc:InfNfse></tc:Nfse>" + prCancelamento + "</CompNfse>";
  };
  const std::string wCampoGrande =
      Parte("PrestadorServico", "IdentificacaoPrestador", "11222333000181", "PANTANAL SERVICOS LTDA", "5002704", "MS");
  const std::string wCuiaba =
      Parte("TomadorServico", "IdentificacaoTomador", "33000167000101", "CUIABA ENGENHARIA LTDA", "5103403", "MT");
  const std::string wTexto =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConsultarNfseResposta xmlns=\"http://www.issnetonline.com.br/"
      "webserviceabrasf/vsd/servico_consultar_nfse_resposta.xsd\" xmlns:tc=\"http://www.issnetonline.com.br/"
      "webserviceabrasf/vsd/tipos_complexos.xsd\"><ListaNfse>" +
      Nota("901", wCampoGrande, wCuiaba,
           "<tc:ValorServicos>10228.96</tc:ValorServicos><tc:ValorDeducoes>228.96</tc:ValorDeducoes><tc:ValorPis>66.49"
           "</tc:ValorPis><tc:ValorCofins>306.87</tc:ValorCofins><tc:ValorInss>1125.19</tc:ValorInss><tc:ValorIr>"
           "153.43</tc:ValorIr><tc:ValorCsll>102.29</tc:ValorCsll><tc:IssRetido>2</tc:IssRetido><tc:ValorIss>200.00"
           "</tc:ValorIss><tc:BaseCalculo>10000.00</tc:BaseCalculo><tc:Aliquota>2.00</tc:Aliquota>"
           "<tc:ValorLiquidoNfse>8474.69</tc:ValorLiquidoNfse>",
           "") +
      Nota("902", wCampoGrande, wCuiaba,
           "<tc:ValorServicos>1500.00</tc:ValorServicos><tc:IssRetido>2</tc:IssRetido><tc:ValorIss>30.00</tc:ValorIss>"
           "<tc:BaseCalculo>1500.00</tc:BaseCalculo><tc:Aliquota>2.00</tc:Aliquota><tc:ValorLiquidoNfse>1500.00"
           "</tc:ValorLiquidoNfse>",
           "<tc:NfseCancelamento><tc:Confirmacao><tc:InfConfirmacaoCancelamento><tc:Sucesso>true</tc:Sucesso>"
           "<tc:DataHora>2024-03-14T08:00:00</tc:DataHora></tc:InfConfirmacaoCancelamento></tc:Confirmacao>"
           "</tc:NfseCancelamento>") +
      Nota("951", Parte("PrestadorServico", "IdentificacaoPrestador", "12345678000195", "MORENA MANUTENCAO LTDA",
                        "5002704", "MS"),
           Parte("TomadorServico", "IdentificacaoTomador", "11222333000181", "PANTANAL SERVICOS LTDA", "5002704", "MS"),
           "<tc:ValorServicos>800.00</tc:ValorServicos><tc:ValorIr>12.00</tc:ValorIr><tc:IssRetido>1</tc:IssRetido>"
           "<tc:ValorIss>40.00</tc:ValorIss><tc:ValorIssRetido>40.00</tc:ValorIssRetido><tc:BaseCalculo>800.00"
           "</tc:BaseCalculo><tc:Aliquota>5.00</tc:Aliquota><tc:ValorLiquidoNfse>748.00</tc:ValorLiquidoNfse>",
           "") +
      "</ListaNfse></ConsultarNfseResposta>";
  const fs::path a = FPasta / "issnet-marco.xml";
  std::ofstream(a, std::ios::binary) << wTexto;
  CriaEmpresasNFSe({{3, "11222333000181", "MS", "5002704"}, {4, "33000167000101", "MT", "5103403"}}, "63");
  if (HasFatalFailure()) return;
  CadastraServico();
  if (HasFatalFailure()) return;
  const std::string wArg = " " + teste::EmAspasShell(a.string());
  const std::vector<std::string> wEsperadas3{
      "901|0|33.000.167/0001-01|CUIABA ENGENHARIA LTDA|10228.96|0|-|5002704|10000.00|200.00|5933000|-|153.43|66.49|"
      "306.87|102.29",
      "902|0|33.000.167/0001-01|CUIABA ENGENHARIA LTDA|0.00|2|14/03/2024|5002704|0.00|0.00|5933000|-|-|-|-|-",
      "951|1|12.345.678/0001-95|MORENA MANUTENCAO LTDA|800.00|0|-|5002704|800.00|40.00|1933000|40.00|12.00|-|-|-"};
  const std::vector<std::string> wEsperadas4{
      "901|1|11.222.333/0001-81|PANTANAL SERVICOS LTDA|10228.96|0|-|5002704|10000.00|200.00|2933000|-|153.43|66.49|"
      "306.87|102.29",
      "902|1|11.222.333/0001-81|PANTANAL SERVICOS LTDA|0.00|2|14/03/2024|5002704|0.00|0.00|2933000|-|-|-|-|-"};
  ImportaDuasVezes("ISSNet",
                   {{3, "prestador", wArg,
                     "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0",
                     "Arquivos lidos: 1; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0",
                     wEsperadas3,
                     {"901|1125.19|10228.96", "902|-|-", "951|-|-"}},
                    {4, "tomador", wArg,
                     "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0",
                     "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0",
                     wEsperadas4,
                     {"901|1125.19|10228.96", "902|-|-"}}});
  if (HasFatalFailure()) return;
  EXPECT_EQ(NotasLidas(3, {a.string()}), (std::set<std::string>{"901", "902", "951"}));
  EXPECT_EQ(NotasLidas(4, {a.string()}), (std::set<std::string>{"901", "902"}));

  const TBlocoA b = EfdContribuicoesMarco(3);
  EXPECT_EQ(b.Nomes0150, (std::vector<std::string>{"MORENA MANUTENCAO LTDA", "CUIABA ENGENHARIA LTDA"})) << b.Arquivo;
  EXPECT_EQ(b.Linhas, (std::vector<std::string>{
                          "|A100|0|1|2|00|||951|ISN951|12032024|12032024|800,00|0|0,00|800,00|13,20|800,00|60,80|0,00|0,00|40,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|800,00|0,00|03|0|50|800,00|1,6500|13,20|50|800,00|7,6000|60,80|||",
                          "|A100|1|0|3|00|||901|ISN901|12032024|12032024|10228,96|0|0,00|10228,96|66,49|10228,96|306,87|66,49|306,87|200,00|",
                          "|A170|1|MANUT1401|Manuten\xE7\xE3o de m\xE1quinas|10228,96|0,00|||01|10228,96|0,6500|66,49|01|10228,96|3,0000|306,87|||",
                          "|A100|1|0|3|02|||902||||||||||||||"}))
      << b.Arquivo;
}


// "produtos servico" registers a service once per activity of the company's city: run again, or for
// the other side, it changes what it wrote and adds nothing; what it cannot take is refused with one
// line, nothing written.
TEST_F(ImportarNFSeCidadesComando, AServiceIsRegisteredOnceAndWhatTheCommandCannotTakeIsRefused) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11222333000181 --uf SC --municipio 4204202", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome SemCidade --cnpj 12345678000195 --uf SC", s), 0) << s;
  auto Cadastro = [&]() {
    std::vector<std::string> w;
    for (const auto& l : Consulta(
             "select a.BDCODMUNATVM, t.BDSERVICO, v.BDCODSAIDA, (select trim(c.BDCSTPIS) from OKA_BASE_TTABCSTPIS c where "
             "c.BDCODCSTPIS = v.BDCODCSTPISSAI), v.BDALIQPIS, v.BDALIQCOF, (select trim(c.BDCSTCOF) from "
             "OKA_BASE_TTABCSTCOF c where c.BDCODCSTCOF = v.BDCODCSTCOFENT), v.BDALIQPISENT, v.BDALIQCOFENT, (select "
             "count(*) from TCADPRO) from TATVMUNICIPAL a join TSERVICO t on t.BDCODSER = a.BDCODSER join TCADPRO p on "
             "p.BDCODSER = t.BDCODSER join TCADPRO_VINC v on v.BDCODPROD = cast(p.BDCODPROD as varchar(60)) and "
             "v.BDCODEMP = 3 order by 1"))
      w.push_back(Texto(l[0]) + "|" + Texto(l[1]) + "|" + Texto(l[2]) + "|" + Texto(l[3]) + "|" + Valor2(l[4]) + "|" +
                  Valor2(l[5]) + "|" + Texto(l[6]) + "|" + Valor2(l[7]) + "|" + Valor2(l[8]) + "|" + Texto(l[9]));
    return w;
  };
  ASSERT_EQ(Escrita("produtos servico --empresa 3 --codigo S1 --descricao Consultoria --atividade 17.01 --cst-saida 01 "
                    "--pis-saida 1,65 --cofins-saida 7.6",
                    s),
            0)
      << s;
  EXPECT_EQ(Cadastro(), std::vector<std::string>{"17.01|Consultoria|S1|01|1.65|7.60|-|-|-|1"});
  // The taken side later, a new description: the same rows.
  ASSERT_EQ(Escrita("produtos servico --empresa 3 --codigo S1 --descricao \"Consultoria empresarial\" --atividade 17.01 "
                    "--cst-entrada 50 --pis-entrada 1,65 --cofins-entrada 7,60",
                    s),
            0)
      << s;
  EXPECT_EQ(Cadastro(), std::vector<std::string>{"17.01|Consultoria empresarial|S1|01|1.65|7.60|50|1.65|7.60|1"});
  const struct {
    const char* Opcoes;
    int Codigo;
    const char* Motivo;
  } cRecusas[] = {
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --cst-saida 01 --pis-saida 1,65", 2, "juntas"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --cst-saida 50 --pis-saida 1 --cofins-saida 3", 2,
       "01 a 49"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --cst-entrada 01 --pis-entrada 1 --cofins-entrada 3", 2,
       "50 a 99"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --cst-saida 01 --pis-saida 101 --cofins-saida 3", 2,
       "0 a 100"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --cst-saida 01 --pis-saida 1,6x --cofins-saida 3", 2,
       "0 a 100"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02", 2, "Informe o PIS/Cofins"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --desde 202413 --cst-saida 01 --pis-saida 1 "
       "--cofins-saida 3",
       2, "AAAAMM"},
      {"--empresa 3 --codigo S2 --descricao X --atividade 17.02 --cst-saida 48 --pis-saida 1 --cofins-saida 3", 1,
       "não existe"},
      {"--empresa 5 --codigo S2 --descricao X --atividade 17.02 --cst-saida 01 --pis-saida 1 --cofins-saida 3", 1,
       "não tem município"},
      {"--empresa 9 --codigo S2 --descricao X --atividade 17.02 --cst-saida 01 --pis-saida 1 --cofins-saida 3", 1,
       "Empresa inexistente"}};
  for (const auto& c : cRecusas) {
    EXPECT_EQ(Escrita(std::string("produtos servico ") + c.Opcoes, s), c.Codigo) << c.Opcoes << "\n" << s;
    EXPECT_NE(s.find(c.Motivo), std::string::npos) << c.Opcoes << "\n" << s;
  }
  EXPECT_EQ(Cadastro(), std::vector<std::string>{"17.01|Consultoria empresarial|S1|01|1.65|7.60|50|1.65|7.60|1"});
  EXPECT_EQ(Consulta("select count(*) from TATVMUNICIPAL")[0][0].AsInt64Def(), 1);
}

}  // namespace ImportarNFSeCidadesComandoTest_
}  // namespace escrita
