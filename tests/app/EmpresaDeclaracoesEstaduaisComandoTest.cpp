// "escrita empresa gia-estadual|ocorrencia-gia|gia-st|substituto|ajuste-gia-st" as a user runs them on
// a database made by "banco criar": the plan of a Rio de Janeiro company's parameters recorded by
// command and then assessed and written by "apurar gia-rj" and "exportar gia-rj" from the notes that
// "importar nfe" stored (a purchase from São Paulo with freight, IPI, ST and an exempt line, a sale to
// Minas Gerais, a sale in the state with two lines, a return), the file's amounts against the
// worksheet's rows and the notes' totals, a second run the same, a second company untouched, Ctrl-C
// of the grouped export leaving nothing; the parameters of the other states, the occurrences and the
// GIA-ST's data with their refusals; the GIA-ST configured by "empresa plano-declaracao", assessed
// per destination state from ST sales that "importar nfe" stored, with its E220 adjustments, twice,
// and its file refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/EstruturaGiaSp.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace EmpresaDeclaracoesEstaduaisComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

// The notes of March of a Rio de Janeiro company (CNPJ prEmpresa).
std::vector<TNota> NotasDoMes(const char* prEmpresa) {
  TNota c;  // bought from São Paulo: freight, IPI and ST on one line, an exempt line (CST 00 and 40)
  c.Numero = 901;
  c.Emit = cFornecedor;
  c.Dest = prEmpresa;
  c.CMunDest = "3304557";
  c.XMunDest = "Rio de Janeiro";
  c.UFDest = "RJ";
  c.Linhas = {{"6102", 100000, 5000, 0, 0, 0, 10000, 3000}, {"6102", 50000, 0, 0, 0, 0, 0, 0, true}};
  c.Linhas[0].Aliq = 12;
  TNota v;  // sold to Minas Gerais
  v.Numero = 1001;
  v.Emit = prEmpresa;
  v.Dest = "27865757000102";
  v.CMunEmit = "3304557";
  v.XMunEmit = "Rio de Janeiro";
  v.UFEmit = "RJ";
  v.CMunDest = "3106200";
  v.XMunDest = "Belo Horizonte";
  v.UFDest = "MG";
  v.Data = "2024-03-12";
  v.Linhas = {{"6102", 250000, 0, 0, 0, 0, 0, 0}};
  v.Linhas[0].Aliq = 12;
  TNota d = v;  // sold in the state, two lines
  d.Numero = 1002;
  d.CMunDest = "3304557";
  d.XMunDest = "Rio de Janeiro";
  d.UFDest = "RJ";
  d.Data = "2024-03-15";
  d.Linhas = {{"5102", 123456, 0, 0, 0, 0, 0, 0}, {"5102", 76544, 0, 0, 0, 0, 0, 0}};
  TNota r = d;  // part of that sale comes back
  r.Numero = 1003;
  r.TpNF = 0;
  r.FinNFe = 4;
  r.NatOp = "Devolucao de venda";
  r.Data = "2024-03-20";
  r.Linhas = {{"1202", 23456, 0, 0, 0, 0, 0, 0}};
  return {c, v, d, r};
}

class EmpresaDeclaracoesEstaduaisComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("estaduais.fdb");
    fs::create_directories(FPasta / "saida");
  }
  void Empresa(int prCodigo, const char* prCNPJ, const char* prUF, const char* prMunicipio, bool prNotas) {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(prCodigo) + " --nome Comercio" +
                          std::to_string(prCodigo) + " --cnpj " + prCNPJ + " --uf " + prUF + " --municipio " + prMunicipio,
                      s),
              0)
        << s;
    if (!prNotas) return;
    const auto p = FPasta / ("nfe" + std::to_string(prCodigo));
    int n = 0;
    for (const TNota& t : NotasDoMes(prCNPJ)) Grava(p / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prCodigo) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
  }
  std::vector<std::string> Planilha(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> w;
    for (const std::string& q :
         {"select 'G', BDCODCONF, BDRETIFICADORA from OKA_EMP_TGIARJGER where BDCODEMP = " + e,
          "select 'R', BDCODQUADRO, BDNUMCAMPO, BDVALOR from OKA_EMP_TGIARJGERREG where BDCODEMP = " + e + " order by 2, 3",
          "select 'N', BDCODQUADRO, BDCODNAT, BDNUMCAMPO, BDVALOR from OKA_EMP_TGIARJGERNAT where BDCODEMP = " + e +
              " order by 2, 3, 4",
          "select 'Q21', BDNUMCAMPO, BDCODUF, BDVALOR from OKA_EMP_TGIARJGERQ21 where BDCODEMP = " + e + " order by 2, 3",
          "select 'Q22', BDNUMCAMPO, BDCODUF, BDVALOR from OKA_EMP_TGIARJGERQ22 where BDCODEMP = " + e + " order by 2, 3"})
      for (const std::string& l : Linhas(q)) w.push_back(l);
    return w;
  }
  static std::vector<std::string> Registros(const std::string& prBytes, const std::string& prCodigo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasGiaSp(prBytes))
      if (l.substr(0, 4) == prCodigo) w.push_back(l);
    return w;
  }
  static std::string SemMomento(std::string prBytes) {
    if (prBytes.size() > 18) prBytes.replace(4, 14, std::string(14, '0'));
    return prBytes;
  }
  // Every CFOP's 0120/0130 line of the file as the worksheet's per-nature rows give it: the CFOP and
  // its first seven fields' sums, in cents, 15 digits each.
  std::map<std::string, std::string> NaturezasDaPlanilha(int prEmp) {
    std::map<std::string, std::map<long long, long long>> w;
    for (const std::string& l :
         Linhas("select BDPREFIXONAT || ';' || BDNUMCAMPO || ';' || cast(round(sum(BDVALOR) * 100, 0) as bigint) from "
                "OKA_EMP_TGIARJGERNAT where BDCODEMP = " +
                std::to_string(prEmp) + " group by BDPREFIXONAT, BDNUMCAMPO")) {
      const size_t a = l.find(';'), b = l.rfind(';');
      w[l.substr(0, a)][std::stoll(l.substr(a + 1, b - a - 1))] = std::stoll(l.substr(b + 1));
    }
    std::map<std::string, std::string> r;
    for (const auto& [wCFOP, wCampos] : w) {
      std::string t;
      int k = 0;
      for (auto c = wCampos.begin(); k < 7; ++k) {
        const long long v = c == wCampos.end() ? 0 : (c++)->second;
        const std::string d = std::to_string(v);
        t += std::string(15 - d.size(), '0') + d;
      }
      r[std::string(4 - std::min<size_t>(4, wCFOP.size()), '0') + wCFOP] = t;
    }
    return r;
  }
  static std::map<std::string, std::string> NaturezasDoArquivo(const std::string& prBytes) {
    std::map<std::string, std::string> w;
    for (const char* c : {"0120", "0130"})
      for (const std::string& l : Registros(prBytes, c)) w[l.substr(19, 4)] = l.substr(23, 7 * 15);
    return w;
  }
  int Interrompido(const std::string& prArgs, const std::string& prPonto, std::string& prSaida) {
    return teste::ExecutaEscritaEm(FBanco.string(), prArgs, prSaida, prPonto);
  }
  static std::set<std::string> Conteudo(const fs::path& prPasta) {
    std::set<std::string> w;
    for (const auto& e : fs::recursive_directory_iterator(prPasta))
      w.insert(fs::relative(e.path(), prPasta).string() +
               (e.is_regular_file() ? " " + std::to_string(e.file_size()) : std::string("/")));
    return w;
  }
};

TEST_F(EmpresaDeclaracoesEstaduaisComando, TheRJPlanRecordedByCommandIsAssessedAndWrittenTheSameTwice) {
  Empresa(12, cEmpresa, "RJ", "3304557", true);
  Empresa(13, cOutra, "RJ", "3304557", true);
  const std::string wPasta = " --pasta " + teste::EmAspasShell((FPasta / "saida").string());
  std::string s;
  ConfereLivros("após a importação");
  // The plan from January: the row of that month; a later month keeps what the row before it held.
  ASSERT_EQ(Escrita("empresa gia-estadual --codigo 12 --uf rj --desde 202401 --plano 9001", s), 0) << s;
  EXPECT_NE(s.find("Parâmetros de RJ da empresa 12 gravados, a partir de 01/2024: plano 9001 da GIA-RJ. Próximo "
                   "passo: \"escrita apurar gia-rj\"."),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas("select BDCODEMP, BDREFEMP, BDCODCONFGIARJ from OKA_BASE_TEMPPARESTRJ"),
            std::vector<std::string>{"12|202401|9001"});
  ASSERT_EQ(Escrita("empresa gia-estadual --codigo 12 --uf RJ --desde 202401 --plano 9001", s), 0) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TEMPPARESTRJ"), 1);
  ConfereLivros("após os parâmetros");

  ASSERT_EQ(Escrita("apurar gia-rj --empresa 12 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  ConfereLivros("após a apuração");
  const auto wPlanilha = Planilha(12);
  ASSERT_FALSE(wPlanilha.empty());
  EXPECT_EQ(wPlanilha[0], "G|9001|FALSE");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIARJGER where BDCODEMP = 13"), 0);
  // Quadro 21, São Paulo: the purchase's accounting value, worked from the note: product 1.000,00,
  // freight 50,00, IPI 100,00, ST 30,00 and the exempt line 500,00.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIARJGERQ21 Q join TUF U on (U.BDCODUF = Q.BDCODUF) where "
                  "Q.BDCODEMP = 12 and Q.BDNUMCAMPO = 1 and U.BDSIGLAUF = 'SP' and Q.BDVALOR = 1680"),
            1)
      << testing::PrintToString(wPlanilha);

  ASSERT_EQ(Escrita("exportar gia-rj --empresa 12 --inicio 2024-03-01 --fim 2024-03-31" + wPasta, s), 0) << s;
  const std::string wPrimeiro = ArquivoSaida("GIARJ_12_202403.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaGiaRj(wPrimeiro), std::vector<std::string>{});
  // Every CFOP's amounts as the worksheet's per-nature rows sum them.
  EXPECT_EQ(NaturezasDoArquivo(wPrimeiro), NaturezasDaPlanilha(12));
  EXPECT_EQ(NaturezasDoArquivo(wPrimeiro).count("5102"), 1u);
  // The sale in the state, its two lines summed: 1.234,56 + 765,44.
  EXPECT_EQ(NaturezasDoArquivo(wPrimeiro)["5102"].substr(0, 15), "000000000200000");
  // The sale to Minas Gerais, the return and the purchase (its CFOP of entry), each its own line.
  EXPECT_EQ(NaturezasDoArquivo(wPrimeiro)["6102"].substr(0, 15), "000000000250000");
  EXPECT_EQ(NaturezasDoArquivo(wPrimeiro)["1202"].substr(0, 15), "000000000023456");
  EXPECT_EQ(NaturezasDoArquivo(wPrimeiro)["2102"].substr(0, 15), "000000000168000");
  ASSERT_EQ(Registros(wPrimeiro, "0210").size(), 1u);
  EXPECT_EQ(Registros(wPrimeiro, "0210")[0].substr(19, 18), "035000000000168000");

  // A second run: the same rows and the same file.
  ASSERT_EQ(Escrita("apurar gia-rj --empresa 12 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Planilha(12), wPlanilha);
  ASSERT_EQ(Escrita("exportar gia-rj --empresa 12 --inicio 2024-03-01 --fim 2024-03-31" + wPasta, s), 0) << s;
  EXPECT_EQ(SemMomento(ArquivoSaida("GIARJ_12_202403.TXT")), SemMomento(wPrimeiro));
  ConfereLivros("após a segunda apuração");

  // A new month of the parameters copies the row before it; the second company still has none.
  ASSERT_EQ(Escrita("empresa gia-estadual --codigo 12 --uf RJ --desde 202404 --plano 9001", s), 0) << s;
  EXPECT_EQ(Linhas("select BDREFEMP, BDCODCONFGIARJ from OKA_BASE_TEMPPARESTRJ where BDCODEMP = 12 order by 1"),
            (std::vector<std::string>{"202401|9001", "202404|9001"}));
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TEMPPARESTRJ where BDCODEMP = 13"), 0);

  // Ctrl-C of the grouped export, at its first checkpoint, a middle one and its last: nothing in the
  // folder, the database as it was.
  ASSERT_EQ(Escrita("apurar gia-rj --empresa 13 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Planilha(12), wPlanilha);
  const std::string wAgrupar = "exportar gia-rj --empresa 12,13 --inicio 2024-03-01 --fim 2024-03-31 --agrupar" + wPasta;
  const auto wAntes = Conteudo(FPasta / "saida");
  const auto wBanco = Linhas("select count(*) from OKA_EMP_TGIARJGERNAT");
  Interrompido(wAgrupar, "contar", s);
  const std::string cMarca = "escrita: pontos de interrupção: ";
  ASSERT_NE(s.find(cMarca), std::string::npos) << s;
  const long long wPontos = std::stoll(s.substr(s.find(cMarca) + cMarca.size()));
  ASSERT_GE(wPontos, 2) << s;
  for (const auto& n : Conteudo(FPasta / "saida"))
    if (!wAntes.count(n)) fs::remove_all(FPasta / "saida" / n.substr(0, n.rfind(' ')));
  for (const long long p : {1LL, wPontos / 2, wPontos}) {
    SCOPED_TRACE("ponto " + std::to_string(p));
    EXPECT_EQ(Interrompido(wAgrupar, std::to_string(p), s), 1) << s;
    EXPECT_NE(s.find("escrita: interrompido (Ctrl-C): nenhum arquivo gravado."), std::string::npos) << s;
    EXPECT_EQ(Conteudo(FPasta / "saida"), wAntes);
  }
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TGIARJGERNAT"), wBanco);
  ASSERT_EQ(Escrita(wAgrupar, s), 0) << s;
  EXPECT_EQ(teste::ProblemasEstruturaGiaRj(ArquivoSaida("GIARJ_999999_202403.TXT")), std::vector<std::string>{});
  ConfereLivros("após as exportações");
}

TEST_F(EmpresaDeclaracoesEstaduaisComando, StateParametersAndOccurrencesRefuseWhatTheDeclarationsCannotTake) {
  Empresa(20, cEmpresa, "MG", "3106200", false);
  Empresa(21, cOutra, "RO", "1100205", false);
  Empresa(22, "27865757000102", "RJ", "3304557", false);
  std::string s;
  struct TCaso {
    std::string Args;
    int Saida;
    std::string Linha;
  };
  const std::vector<TCaso> wCasos{
      {"gia-estadual --codigo 20 --uf SP --desde 202401 --plano 1", 2, "Estado inválido em --uf: \"SP\""},
      {"gia-estadual --codigo 20 --uf MG --desde 2024-01 --plano 1", 2, "Mês inválido em --desde"},
      {"gia-estadual --codigo 20 --uf MG --desde 202401 --plano 1 --dia-vencimento 5", 2,
       "--dia-vencimento vale só para os parâmetros de ES"},
      {"gia-estadual --codigo 20 --uf MG --desde 202401", 2, "--plano"},
      {"gia-estadual --codigo 20 --uf RJ --desde 202401 --plano 9001", 1,
       "Empresa 20 é de \"MG\": a GIA-RJ é só das empresas de RJ; nada foi gravado."},
      {"gia-estadual --codigo 20 --uf MG --desde 202401 --plano 1", 1, "Plano 1 da DAPI inexistente; nada foi gravado."},
      {"gia-estadual --codigo 21 --uf RO --desde 202401 --plano 5", 1, "Plano 5 da GIA-RO inexistente"},
      {"gia-estadual --codigo 99 --uf MG --desde 202401 --plano 1", 1, "escrita empresa criar"},
      {"ocorrencia-gia --codigo 22 --uf RJ --referencia 202403 --tipo 27 --valor 10 --codigo-ocorrencia 1", 2,
       "Tipo de ocorrência da GIA-RJ inválido: 27 (de 20 a 26)."},
      {"ocorrencia-gia --codigo 22 --uf RJ --referencia 202403 --tipo 21 --valor 10", 2, "--codigo-ocorrencia N"},
      {"ocorrencia-gia --codigo 22 --uf RJ --referencia 202403 --tipo 21 --valor -5 --codigo-ocorrencia 1", 2,
       "Valor inválido em --valor"},
      {"ocorrencia-gia --codigo 22 --uf RJ --referencia 202403 --tipo 21 --valor 10 --codigo-ocorrencia 1 --parcela 1", 2,
       "--parcela vale só para a GIA-RO"},
      {"ocorrencia-gia --codigo 22 --uf RJ --referencia 202403 --tipo 21 --valor 10 --codigo-ocorrencia 1", 1,
       "Código de ocorrência 1 fora da lista de códigos da GIA-RJ; nada foi gravado."},
      {"ocorrencia-gia --codigo 21 --uf RJ --referencia 202403 --tipo 21 --valor 10 --codigo-ocorrencia 1", 1,
       "Empresa 21 é de \"RO\""},
      {"ocorrencia-gia --codigo 21 --uf RO --referencia 202403 --tipo 1 --valor 10", 2, "--codigo-receita NNNN"},
      {"ocorrencia-gia --codigo 21 --uf RO --referencia 202403 --tipo 7 --valor 10 --codigo-receita 5952", 1,
       "Tipo de ocorrência 7 fora da lista de tipos"},
      {"ocorrencia-gia --codigo 21 --uf RO --referencia 202403 --tipo 1 --valor 10 --codigo-receita 1234", 1,
       "Código de receita 1234 não cadastrado"},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Args);
    EXPECT_EQ(Escrita("empresa " + c.Args, s), c.Saida) << s;
    EXPECT_NE(s.find(c.Linha), std::string::npos) << s;
  }
  for (const char* t : {"OKA_BASE_TEMPPARESTMG", "OKA_BASE_TEMPPARESTRJ", "OKA_BASE_TEMPPARESTRO", "OKA_EMP_TOCOGIARJ",
                        "OKA_EMP_TOCOGIARO"})
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t), 0) << t;

  // Two GIA-RO occurrences of a month: orders issued by the server, one after the other.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Escrita("empresa ocorrencia-gia --codigo 21 --uf RO --referencia 202403 --tipo 1 --valor 1.234,56 "
                      "--codigo-receita 5952 --parcela 2 --numero 123456 --retificadora sim --descricao Parcelamento",
                      s),
              0)
        << s;
    EXPECT_NE(s.find("da GIA-RO da empresa 21, 03/2024: 1.234,56 gravada. Próximo passo: \"escrita exportar gia-ro\"."),
              std::string::npos)
        << s;
  }
  EXPECT_EQ(Linhas("select O.BDCODTIPOOCOGIA, O.BDREFERENCIA, O.BDVALOR, trim(R.BDCODRECOF), O.BDPARCELA, O.BDNUMERO, "
                   "O.BDRETIFICADORA, O.BDDESCRICAO from OKA_EMP_TOCOGIARO O join TCODREC R on (R.BDCODREC = "
                   "O.BDCODREC) where O.BDCODEMP = 21 order by O.BDORDEM"),
            (std::vector<std::string>(2, "1|202403|1234,56|5952|2|123456|TRUE|Parcelamento")));
  EXPECT_EQ(Valor("select count(distinct BDORDEM) from OKA_EMP_TOCOGIARO where BDCODEMP = 21"), 2);
  ConfereLivros("após as ocorrências");
}

TEST_F(EmpresaDeclaracoesEstaduaisComando, TheGiaStDataOfACompanyAreRecordedInTheStatesWhereItIsASubstitute) {
  Empresa(30, cEmpresa, "SP", "3550308", false);
  Empresa(31, cOutra, "SP", "3550308", false);
  std::string s;
  // Assessed by a configuration that does not exist: refused, nothing changed.
  EXPECT_EQ(Escrita("empresa gia-st --codigo 30 --apura sim --configuracao 4", s), 1) << s;
  EXPECT_NE(s.find("Configuração 4 da GIA-ST inexistente; nada foi gravado."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa gia-st --codigo 30 --apura sim", s), 2) << s;
  EXPECT_EQ(Escrita("empresa gia-st --codigo 30 --apura talvez", s), 2) << s;
  EXPECT_EQ(Linhas("select BDAPURAGIAST, BDCODCONFGIAST, BDEC8715 from TEMPRESAS where BDCODEMP = 30"),
            std::vector<std::string>{"FALSE|-|FALSE"});
  ASSERT_EQ(Escrita("empresa gia-st --codigo 30 --apura não --ec87 sim", s), 0) << s;
  EXPECT_NE(s.find("Empresa 30: GIA-ST não apurada."), std::string::npos) << s;
  EXPECT_EQ(Linhas("select BDAPURAGIAST, BDEC8715 from TEMPRESAS where BDCODEMP = 30"),
            std::vector<std::string>{"FALSE|TRUE"});

  // Substitute in Minas Gerais and Paraná; never in its own state; again changes the registration.
  EXPECT_EQ(Escrita("empresa substituto --codigo 30 --uf SP --ie 110042490114", s), 1) << s;
  EXPECT_NE(s.find("Empresa 30 é de SP: a inscrição de substituto é a de outro estado; nada foi gravado."),
            std::string::npos)
      << s;
  EXPECT_EQ(Escrita("empresa substituto --codigo 30 --uf XX --ie 1", s), 2) << s;
  EXPECT_EQ(Escrita("empresa substituto --codigo 30 --uf MG", s), 2) << s;
  ASSERT_EQ(Escrita("empresa substituto --codigo 30 --uf MG --ie 0623079040081", s), 0) << s;
  ASSERT_EQ(Escrita("empresa substituto --codigo 30 --uf PR --ie 9031234506 --dia-vencimento 9", s), 0) << s;
  ASSERT_EQ(Escrita("empresa substituto --codigo 30 --uf mg --ie 0623079040082", s), 0) << s;
  EXPECT_EQ(Linhas("select U.BDSIGLAUF, S.BDIECONSUB, S.BDDIAVCTO from OKA_EMP_TCONSUB S join TUF U on (U.BDCODUF = "
                   "S.BDCODUFCONSUB) where S.BDCODEMP = 30 order by 1"),
            (std::vector<std::string>{"MG|0623079040082|-", "PR|9031234506|9"}));

  // Adjustment entries: only in a state where it is a substitute; keys issued by the server.
  EXPECT_EQ(Escrita("empresa ajuste-gia-st --codigo 30 --referencia 202403 --tipo 0 --uf RJ --valor 100", s), 1) << s;
  EXPECT_NE(s.find("Empresa 30 não é substituta em RJ; nada foi gravado."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa ajuste-gia-st --codigo 30 --referencia 202403 --tipo 3 --uf MG --valor 100", s), 2) << s;
  EXPECT_EQ(Escrita("empresa ajuste-gia-st --codigo 30 --referencia 202403 --tipo 0 --uf MG --valor 0", s), 2) << s;
  EXPECT_EQ(Escrita("empresa ajuste-gia-st --codigo 30 --referencia 202403 --tipo 0 --uf MG --valor 10 "
                    "--codigo-ajuste 987654",
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Código de ajuste 987654 fora da tabela de códigos de ajuste"), std::string::npos) << s;
  ASSERT_EQ(Escrita("empresa ajuste-gia-st --codigo 30 --referencia 202403 --tipo 0 --uf MG --valor 1.500,00 "
                    "--emissao 2024-03-08 --nota 4471 --serie 1 --contribuinte \"Mercado Central\"",
                    s),
            0)
      << s;
  EXPECT_NE(s.find("da GIA-ST da empresa 30, 03/2024 (MG): ressarcimento de 1.500,00 gravado."), std::string::npos) << s;
  ASSERT_EQ(Escrita("empresa ajuste-gia-st --codigo 30 --referencia 202403 --tipo 2 --uf PR --valor 250,10 --ec87 sim",
                    s),
            0)
      << s;
  EXPECT_EQ(Linhas("select L.BDREFERENCIA, L.BDTIPOICMS, L.BDDATAEMISSAO, L.BDNUMNF, L.BDSERIENF, L.BDCONTRIBUINTE, "
                   "L.BDVALOR, U.BDSIGLAUF, L.BDEC8715 from OKA_EMP_TLANAJUGIAST L join TUF U on (U.BDCODUF = L.BDCODUF) "
                   "where L.BDCODEMP = 30 order by L.BDCHAVE"),
            (std::vector<std::string>{"202403|0|08/03/2024|4471|1|Mercado Central|1500,00|MG|FALSE",
                                      "202403|2|-|-|-|-|250,10|PR|TRUE"}));
  EXPECT_EQ(Valor("select count(distinct BDCHAVE) from OKA_EMP_TLANAJUGIAST"), 2);
  // Removing a registration; the other company untouched.
  ASSERT_EQ(Escrita("empresa substituto --codigo 30 --uf PR --remover", s), 0) << s;
  EXPECT_NE(s.find("Empresa 30: inscrição de substituto em PR removida."), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCONSUB where BDCODEMP = 30"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCONSUB where BDCODEMP = 31"), 0);
  EXPECT_EQ(Linhas("select BDAPURAGIAST, BDCODCONFGIAST, BDEC8715 from TEMPRESAS where BDCODEMP = 31"),
            std::vector<std::string>{"FALSE|-|FALSE"});
  // Not assessed: "apurar gia-st" says so.
  EXPECT_EQ(Escrita("apurar gia-st --empresa 30 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("Empresa 30 não apura a GIA-ST (no cadastro da empresa); não apurada. Use \"escrita empresa gia-st "
                   "--codigo 30 --apura sim --configuracao N\"."),
            std::string::npos)
      << s;
  ConfereLivros("após os dados da GIA-ST");
}

// The notes of March (and one of April) of a São Paulo company substitute in Minas Gerais and Paraná:
// ST sales to each state (freight and IPI on the MG one, a plain CST 00 line beside the ST line, an
// exempt CST 40 line on the PR one), an ST sale in its own state and an April one.
std::vector<TNota> NotasSubstituto(const char* prEmpresa) {
  TNota m;  // to Minas Gerais: ST 180,00 on the first line
  m.Numero = 2001;
  m.Emit = prEmpresa;
  m.Dest = "27865757000102";
  m.CMunDest = "3106200";
  m.XMunDest = "Belo Horizonte";
  m.UFDest = "MG";
  m.Data = "2024-03-12";
  m.Linhas = {{"6403", 100000, 5000, 0, 0, 0, 10000, 18000}, {"6102", 50000, 0, 0, 0, 0, 0, 0}};
  m.Linhas[0].Aliq = m.Linhas[1].Aliq = 12;
  TNota p = m;  // to Paraná: ST 312,34, an exempt line
  p.Numero = 2002;
  p.Dest = "33000167000101";
  p.CMunDest = "4106902";
  p.XMunDest = "Curitiba";
  p.UFDest = "PR";
  p.Data = "2024-03-14";
  p.Linhas = {{"6403", 234567, 0, 0, 0, 0, 0, 31234}, {"6102", 20000, 0, 0, 0, 0, 0, 0, true}};
  p.Linhas[0].Aliq = 12;
  TNota s = m;  // in its own state: no GIA-ST
  s.Numero = 2003;
  s.Dest = "45678901000175";
  s.CMunDest = "3550308";
  s.XMunDest = "São Paulo";
  s.UFDest = "SP";
  s.Data = "2024-03-18";
  s.Linhas = {{"5403", 100000, 0, 0, 0, 0, 0, 15000}};
  TNota a = m;  // April
  a.Numero = 2004;
  a.Data = "2024-04-02";
  a.Linhas = {{"6403", 100000, 0, 0, 0, 0, 0, 9999}};
  a.Linhas[0].Aliq = 12;
  return {m, p, s, a};
}

TEST_F(EmpresaDeclaracoesEstaduaisComando, TheGiaStConfiguredByCommandIsAssessedPerStateWithItsE220AndNoFile) {
  std::string s;
  for (const auto& [wEmp, wCNPJ] : {std::pair{40, cEmpresa}, std::pair{41, cOutra}}) {
    Empresa(wEmp, wCNPJ, "SP", "3550308", false);
    const auto p = FPasta / ("nfe-st" + std::to_string(wEmp));
    int n = 0;
    for (const TNota& t : NotasSubstituto(wCNPJ)) Grava(p / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(p.string()), s), 0)
        << s;
  }
  ConfereLivros("após a importação");

  // The configuration, from its file: fields 13 to 17 per state, the EC 87/2015 quadro 3, an inactive
  // field numbered by the server.
  const fs::path wArquivo = FPasta / "gia-st.txt";
  Grava(wArquivo,
        "quadro;;01;T;0;Apuração do ICMS-ST\n"
        "quadro;1;01.01;A;1;ICMS retido\n"
        "quadro;2;01.02;A;2;Créditos\n"
        "quadro;3;01.03;A;3;EC 87/2015\n"
        "campo;01.01;13;1;ICMS retido por substituição;vinculo=293;STSAIDASUF\n"
        "campo;01.01;;9;Base em dobro;inativo;STSAIDASUF * 2\n"
        "campo;01.02;14;2;ICMS de devoluções;vinculo=294;0\n"
        "campo;01.02;15;3;Ressarcimento;vinculo=295,somente-leitura;0\n"
        "campo;01.02;16;4;Crédito do período anterior;;0\n"
        "campo;01.02;17;5;Antecipação;vinculo=296;0\n"
        "campo;01.03;20;1;Diferencial de alíquota;;DIFALSAIDASUF\n");
  const std::string wGrava = "empresa plano-declaracao --declaracao gia-st --plano 12 --gera-e220 sim --descricao "
                             "\"GIA-ST da indústria\" --arquivo " +
                             teste::EmAspasShell(wArquivo.string());
  const std::string wConfiguracao =
      "select C.BDCODCONFGIAST, C.BDDESCCONFGIAST, C.BDGERAUTOE220, F.BDCODQUADRO, Q.BDCLASSIFICACAO, F.BDNUMCAMPO, "
      "F.BDNUMITEM, F.BDCAMPOINATIVO, F.BDCODITEMONLINE, F.BDREADONLY, F.BDFORMULA from OKA_BASE_TCONFGIAST C join "
      "OKA_BASE_TCONFGIASTFORM F on (F.BDCODCONFGIAST = C.BDCODCONFGIAST) join OKA_BASE_TCONFGIASTQ Q on "
      "(Q.BDCODQGIAST = F.BDCODQUADRO) order by F.BDNUMITEM, F.BDCODQUADRO";
  ASSERT_EQ(Escrita(wGrava, s), 0) << s;
  EXPECT_NE(s.find("Plano 12 da GIA-ST criado: 4 quadro(s) no arquivo (4 novo(s)), 7 campo(s). Próximo passo: "
                   "\"escrita empresa gia-st --apura sim --configuracao 12\"."),
            std::string::npos)
      << s;
  const auto wAntes = Linhas(wConfiguracao);
  ASSERT_EQ(wAntes.size(), 7u);
  EXPECT_EQ(wAntes[0], "12|GIA-ST da indústria|TRUE|1|01.01|13|1|FALSE|293|0|STSAIDASUF");
  EXPECT_EQ(wAntes[3], "12|GIA-ST da indústria|TRUE|2|01.02|15|3|FALSE|295|1|0");
  EXPECT_EQ(Linhas("select BDCODQGIAST || ' ' || BDCLASSIFICACAO from OKA_BASE_TCONFGIASTQ where BDCODQGIAST <= 3 order "
                   "by 1"),
            (std::vector<std::string>{"1 01.01", "2 01.02", "3 01.03"}));
  // Again: the same rows, the inactive field keeps its number.
  ASSERT_EQ(Escrita(wGrava, s), 0) << s;
  EXPECT_NE(s.find("(0 novo(s))"), std::string::npos) << s;
  EXPECT_EQ(Linhas(wConfiguracao), wAntes);
  ConfereLivros("após a configuração");

  // Company 40 files the GIA-ST in Minas Gerais and Paraná without the EC 87/2015 quadro; 41 by the
  // same configuration in Minas Gerais, not assessed in this run.
  for (const char* c : {"empresa gia-st --codigo 40 --apura sim --configuracao 12 --ec87 não",
                        "empresa substituto --codigo 40 --uf MG --ie 0623079040081",
                        "empresa substituto --codigo 40 --uf PR --ie 9031234506 --dia-vencimento 9",
                        "empresa gia-st --codigo 41 --apura sim --configuracao 12",
                        "empresa substituto --codigo 41 --uf MG --ie 0623079040082"})
    ASSERT_EQ(Escrita(c, s), 0) << c << "\n" << s;
  // The adjustment codes of the E220: the authorities' tables, as they publish them.
  Grava(FPasta / "Tabela_ajustes_ST_MG.txt",
        "COD_AJ_APUR|DESCRICAO|DATA_INI|DATA_FIM|VERSAO=1.0\r\nMG120001|Ressarcimento de ICMS-ST|01012020|\r\n");
  Grava(FPasta / "Tabela_ajustes_ST_PR.txt",
        "COD_AJ_APUR|DESCRICAO|DATA_INI|DATA_FIM|VERSAO=2.1\nPR120002|Antecipa\xE7\xE3o de ICMS-ST|01012020|\n");
  ASSERT_EQ(Escrita("importar codigos-ajuste --tabela e220 " +
                        teste::EmAspasShell((FPasta / "Tabela_ajustes_ST_MG.txt").string()) + " " +
                        teste::EmAspasShell((FPasta / "Tabela_ajustes_ST_PR.txt").string()),
                    s),
            0)
      << s;
  for (const char* c :
       {"empresa ajuste-gia-st --codigo 40 --referencia 202403 --tipo 0 --uf MG --valor 1.500,00 --codigo-ajuste MG120001 "
        "--emissao 2024-03-08 --nota 4471 --serie 1 --contribuinte \"Mercado Central\"",
        "empresa ajuste-gia-st --codigo 40 --referencia 202403 --tipo 0 --uf MG --valor 234,56 --codigo-ajuste MG120001",
        "empresa ajuste-gia-st --codigo 40 --referencia 202403 --tipo 1 --uf PR --valor 250,10 --codigo-ajuste PR120002",
        "empresa ajuste-gia-st --codigo 40 --referencia 202403 --tipo 2 --uf MG --valor 99,00",
        "empresa ajuste-gia-st --codigo 40 --referencia 202402 --tipo 0 --uf MG --valor 10,00 --codigo-ajuste MG120001",
        "empresa ajuste-gia-st --codigo 41 --referencia 202403 --tipo 0 --uf MG --valor 77,00 --codigo-ajuste MG120001"})
    ASSERT_EQ(Escrita(c, s), 0) << c << "\n" << s;
  ConfereLivros("após os ajustes");

  const auto wPlanilha = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> w;
    for (const std::string& q :
         {"select 'G', BDCODPERIODO, BDREFERENCIA, BDCODCONFGIAST, BDRETIFICADORA from OKA_EMP_TGIASTGER where "
          "BDCODEMP = " + e,
          "select 'R', R.BDREFERENCIA, U.BDSIGLAUF, R.BDCODQUADRO, R.BDNUMCAMPO, cast(R.BDVALOR as numeric(18, 2)) from "
          "OKA_EMP_TGIASTGERREG R join TUF U on (U.BDCODUF = R.BDCODUF) where R.BDCODEMP = " + e + " order by 2, 3, 4, 5",
          "select 'E220', A.BDREFERENCIA, T.BDCODAJUST, U.BDSIGLAUF, cast(A.BDVLRAJU as numeric(18, 2)), (select "
          "count(*) from TOL_OKA_EMP_TMOVAJUSTE220 L where L.BDCODEMP = A.BDCODEMP and L.BDCHAVE = A.BDORDEME111220 and "
          "L.BDREFERENCIA = A.BDREFERENCIA) from OKA_EMP_TAJUICMSSTE220 A join OKA_BASE_TTABAJUICMSST T on "
          "(T.BDCODAJUICMSST = A.BDCODAJUICMS) join TUF U on (U.BDCODUF = A.BDCODUF) where A.BDCODTIPO = 159 and "
          "A.BDCODEMP = " + e + " order by 2, 3, 4"})
      for (const std::string& l : Linhas(q)) w.push_back(l);
    return w;
  };
  std::vector<std::string> wPrimeira;
  for (int wVez = 0; wVez < 2; ++wVez) {
    ASSERT_EQ(Escrita("apurar gia-st --empresa 40 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
    EXPECT_NE(s.find("GIA-ST apurada, 10 valor(es) de 2 estado(s), 2 ajuste(s) E220."), std::string::npos) << s;
    ConfereLivros("após apurar a GIA-ST");
    const auto w = wPlanilha(40);
    // ST of the March sales to each state (the own state's and April's out); fields 13 to 17 once per
    // state, no quadro 3, no inactive field. Two E220 rows: MG 1.500,00 + 234,56, PR 250,10; the entry
    // without code and February's not carried.
    EXPECT_EQ(w, (std::vector<std::string>{
                     "G|7|202403|12|FALSE",
                     "R|202403|MG|1|13|180,00", "R|202403|MG|2|14|0,00", "R|202403|MG|2|15|0,00",
                     "R|202403|MG|2|16|0,00", "R|202403|MG|2|17|0,00",
                     "R|202403|PR|1|13|312,34", "R|202403|PR|2|14|0,00", "R|202403|PR|2|15|0,00",
                     "R|202403|PR|2|16|0,00", "R|202403|PR|2|17|0,00",
                     "E220|202403|MG120001|MG|1734,56|1", "E220|202403|PR120002|PR|250,10|1"}));
    EXPECT_EQ(Valor("select count(distinct BDORDEME111220) from OKA_EMP_TAJUICMSSTE220 where BDCODEMP = 40"), 2);
    if (wVez == 0)
      wPrimeira = w;
    else
      EXPECT_EQ(w, wPrimeira);
    // The company not assessed in this run is untouched.
    EXPECT_EQ(wPlanilha(41), std::vector<std::string>{});
  }
  // With the EC 87/2015 quadro: its field in each state too.
  ASSERT_EQ(Escrita("empresa gia-st --codigo 40 --apura sim --configuracao 12 --ec87 sim", s), 0) << s;
  ASSERT_EQ(Escrita("apurar gia-st --empresa 40 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Linhas("select U.BDSIGLAUF, R.BDVALOR from OKA_EMP_TGIASTGERREG R join TUF U on (U.BDCODUF = R.BDCODUF) "
                   "where R.BDCODEMP = 40 and R.BDCODQUADRO = 3 order by 1"),
            (std::vector<std::string>{"MG|0", "PR|0"}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 40"), 12);
  ConfereLivros("após apurar com a EC 87/2015");

  // The file: refused without its published layout, nothing written.
  const fs::path wSaida = FPasta / "saida-gia-st";
  fs::create_directories(wSaida);
  EXPECT_EQ(Escrita("exportar gia-st --empresa 40 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(wSaida.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Leiaute da GIA-ST indisponível"), std::string::npos) << s;
  EXPECT_TRUE(fs::is_empty(wSaida));
  ConfereLivros("após a exportação recusada");
}

}  // namespace EmpresaDeclaracoesEstaduaisComandoTest_
}  // namespace escrita
