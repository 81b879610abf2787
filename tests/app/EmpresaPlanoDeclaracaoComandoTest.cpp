// "escrita empresa plano-declaracao" as a user runs it on a database made by "banco criar": the plan
// of each declaration written from its text file, then the company's notes imported by "importar
// nfe" (a sale in the state with two lines, a purchase from São Paulo with freight, IPI, ST and an
// exempt line, an interstate sale) assessed and written by the declaration's own commands; the file
// checked against its layout and against the notes' totals worked by hand; a second run the same; the
// company of the same state without plan untouched; the plan file's refusals, each with its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/EstruturaGiaSp.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace EmpresaPlanoDeclaracaoComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

struct TEstado {
  const char* UF;
  const char* Municipio;
  const char* Cidade;
  const char* IE;
};

// The notes of March of a company (CNPJ prEmpresa) of the state prEstado.
std::vector<TNota> NotasDoMes(const char* prEmpresa, const TEstado& prEstado) {
  TNota v;  // sold in the state, two lines: 1.234,56 + 765,44
  v.Numero = 1001;
  v.Emit = prEmpresa;
  v.Dest = "27865757000102";
  v.CMunEmit = v.CMunDest = prEstado.Municipio;
  v.XMunEmit = v.XMunDest = prEstado.Cidade;
  v.UFEmit = v.UFDest = prEstado.UF;
  v.Data = "2024-03-12";
  v.Linhas = {{"5102", 123456, 0, 0, 0, 0, 0, 0}, {"5102", 76544, 0, 0, 0, 0, 0, 0}};
  TNota i = v;  // sold to Pernambuco: 2.500,00
  i.Numero = 1002;
  i.CMunDest = "2611606";
  i.XMunDest = "Recife";
  i.UFDest = "PE";
  i.Data = "2024-03-15";
  i.Linhas = {{"6102", 250000, 0, 0, 0, 0, 0, 0}};
  i.Linhas[0].Aliq = 12;
  TNota c;  // bought from São Paulo: freight, IPI and ST on one line, an exempt line (CST 00 and 40)
  c.Numero = 901;
  c.Emit = cFornecedor;
  c.Dest = prEmpresa;
  c.CMunDest = prEstado.Municipio;
  c.XMunDest = prEstado.Cidade;
  c.UFDest = prEstado.UF;
  c.Linhas = {{"6102", 100000, 5000, 0, 0, 0, 10000, 3000}, {"6102", 50000, 0, 0, 0, 0, 0, 0, true}};
  c.Linhas[0].Aliq = 12;
  return {v, i, c};
}

// One declaration: the state of its companies, its plan file, its commands and its file.
struct TCaso {
  const char* Declaracao;
  TEstado Estado;
  const char* Plano;
  // The commands after the plan, the company's code in place of %E ("apurar ..." and "exportar ...").
  std::vector<std::string> Comandos;
  const char* Arquivo;
  std::vector<std::string> (*Estrutura)(const std::string&);
  // The worksheet rows of the company (%E): what the commands stored.
  const char* Planilha;
  // The worksheet row that must hold the sale in the state, worked by hand (2.000,00), or empty.
  const char* LinhaVenda;
  // The line of the file that carries it: its start and where the amount ends it.
  std::function<bool(const std::string&)> LinhaArquivo;
  // More options of the company's state parameters ("empresa gia-estadual").
  const char* Parametros = "";
};

std::string Troca(std::string prTexto, const std::string& prDe, const std::string& prPara) {
  for (size_t p = prTexto.find(prDe); p != std::string::npos; p = prTexto.find(prDe, p + prPara.size()))
    prTexto.replace(p, prDe.size(), prPara);
  return prTexto;
}

bool Termina(const std::string& prLinha, const std::string& prFim) {
  return prLinha.size() >= prFim.size() && prLinha.compare(prLinha.size() - prFim.size(), prFim.size(), prFim) == 0;
}

const std::vector<TCaso>& Casos() {
  static const std::vector<TCaso> w = {
      {"dapi",
       {"MG", "3106200", "Belo Horizonte", "0623079040081"},
       "# DAPI: entradas e saídas por CFOP e a linha 82.1\n"
       "quadro;;01;título;0;Operações por CFOP\n"
       "quadro;2;01.01;analítico;116;Entradas por CFOP\n"
       "quadro;35;01.02;A;149;Saídas por CFOP\n"
       "quadro;;03;T;0;Linhas da DAPI\n"
       "quadro;;03.01;A;4;Linha 82;linha=82.1\n"
       "campo;01.01;;1;Valor contábil;;NATENT('BDVLRCONTAB')\n"
       "campo;01.02;;1;Valor contábil;;NATSAI('BDVLRCONTAB')\n"
       "campo;03.01;1;1;Vendas no estado;;VCS(5102)\n",
       {"apurar dapi --empresa %E --inicio 2024-03-01 --fim 2024-03-31",
        "exportar dapi --empresa %E --inicio 2024-03-01 --fim 2024-03-31"},
       "DAPIMG_0000%E_202403.TXT",
       teste::ProblemasEstruturaDapi,
       "select R.BDCODQUADRO || '|' || R.BDNUMCAMPO || '|' || R.BDVALOR from OKA_EMP_TGIAMGGERREG R where "
       "R.BDCODEMP = %E order by R.BDCODQUADRO, R.BDNUMCAMPO",
       "|1|2000",
       [](const std::string& l) { return l.compare(0, 2, "10") == 0 && Termina(l, "01000000000200000"); }},
      {"gia-pr",
       {"PR", "4106902", "Curitiba", "9031234506"},
       "quadro;;01;T;0;Operações por CFOP\n"
       "quadro;2;01.01;A;2;Entradas por CFOP\n"
       "quadro;3;01.02;A;3;Saídas por CFOP\n"
       "quadro;;05;T;0;Apuração\n"
       "quadro;5;05.01;A;5;Débitos e créditos\n"
       "campo;01.01;;1;Valor contábil;;NATENT('BDVLRCONTAB')\n"
       "campo;01.02;;1;Valor contábil;;NATSAI('BDVLRCONTAB')\n"
       "campo;05.01;101;1;Saídas interestaduais;;VCS(6102)\n"
       "campo;05.01;102;2;Base;;VCS(6102) / 1000\n"
       "campo;05.01;103;3;Entradas;;VCE(2102)\n"
       "campo;05.01;104;4;Vendas no estado;;VCS(5102)\n",
       {"apurar gia-pr --empresa %E --inicio 2024-03-01 --fim 2024-03-31",
        "exportar gia-pr --empresa %E --inicio 2024-03-01 --fim 2024-03-31"},
       "GIAPR_0000%E_202403.txt",
       teste::ProblemasEstruturaGiaPr,
       "select R.BDCODQUADRO || '|' || R.BDNUMCAMPO || '|' || R.BDVALOR from OKA_EMP_TGIAPRGERREG R where "
       "R.BDCODEMP = %E order by R.BDCODQUADRO, R.BDNUMCAMPO",
       "5|104|2000",
       [](const std::string& l) { return l.compare(0, 1, "2") == 0 && Termina(l, "04000000000200000"); }},
      {"gia-ro",
       {"RO", "1100205", "Porto Velho", "00000000625213"},
       "quadro;;01;T;0;Cabeçalho e operações por CFOP\n"
       "quadro;1;01.01;A;1;Cabeçalho\n"
       "quadro;3;01.02;A;264;Entradas por CFOP\n"
       "quadro;7;01.03;A;268;Saídas por CFOP\n"
       "quadro;;04;T;0;Apuração\n"
       "quadro;4;04.01;A;4;Débitos e créditos\n"
       "quadro;;05;T;0;Quadro 5\n"
       "quadro;5;05.01;A;5;Quadro 5\n"
       "quadro;;06;T;0;Quadro 6\n"
       "quadro;6;06.01;A;6;Quadro 6\n"
       "campo;01.01;1;9318;Saídas;;VCS(5102)+VCS(6102)\n"
       "campo;01.01;2;9326;Entradas;;VCE(2102)\n"
       "campo;01.01;4;9296;Débitos;;VCS(5102) / 10\n"
       "campo;01.01;5;9300;Créditos;;VCE(2102) / 10\n"
       "campo;01.02;11;1;Valor contábil;;NATENT('BDVLRCONTAB')\n"
       "campo;01.03;16;1;Valor contábil;;NATSAI('BDVLRCONTAB')\n"
       "campo;04.01;21;1;Primeiro;;1\n"
       "campo;04.01;22;2;Vendas no estado;;VCS(5102)\n"
       "campo;05.01;23;1;Primeiro;;1\n"
       "campo;06.01;24;1;Primeiro;;1\n",
       {"apurar gia-ro --empresa %E --inicio 2024-03-01 --fim 2024-03-31",
        "exportar gia-ro --empresa %E --inicio 2024-03-01 --fim 2024-03-31"},
       "GIAM_0000%E_202403.TXT",
       teste::ProblemasEstruturaGiaRo,
       "select R.BDCODQUADRO || '|' || R.BDNUMCAMPO || '|' || R.BDVALOR from OKA_EMP_TGIAROGERREG R where "
       "R.BDCODEMP = %E order by R.BDCODQUADRO, R.BDNUMCAMPO",
       "4|22|2000",
       [](const std::string& l) { return l.compare(0, 3, "{04") == 0 && l.substr(3, 17) == "00000000000200000"; }},
      {"gia-es",
       {"ES", "3205309", "Vitória", "081234567"},
       "quadro;;01;T;0;Apuração\n"
       "quadro;;01.01;A;1;Valores do mês\n"
       "quadro;;03;T;0;Créditos\n"
       "quadro;;03.01;A;3;Outros créditos\n"
       "campo;01.01;;1;Saídas no estado;;VCS(5102)\n"
       "campo;01.01;;3;Saídas interestaduais;;VCS(6102)\n"
       "campo;01.01;;4;Entradas;inativo;VCE(2102)\n"
       "campo;03.01;;28;Créditos;;VCS(5102) / 100\n",
       {"apurar gia-es --empresa %E --inicio 2024-03-01 --fim 2024-03-31",
        "exportar gia-es --empresa %E --inicio 2024-03-01 --fim 2024-03-31"},
       "DIEF_%E_202403.TXT",
       teste::ProblemasEstruturaGiaEs,
       "select R.BDNUMCAMPO || '|' || R.BDVALOR from OKA_EMP_TGIAESGERREG R where R.BDCODEMP = %E order by "
       "R.BDCODQUADRO, R.BDNUMCAMPO",
       "|2000",
       [](const std::string& l) { return l.compare(0, 1, "2") == 0 && l.substr(17, 11) == "00000200000"; },
       " --dia-vencimento 10 --tipo-declarante 1"},
      {"declan-rj",
       {"RJ", "3304557", "Rio de Janeiro", "12345678"},
       "quadro;2;02;A;0;Receita bruta mensal\n"
       "quadro;3;03;A;0;Valores\n"
       "campo;02;1;1;Receita bruta;;VCS(5102)+VCS(6102)\n"
       "campo;03;1;5;Vendas no estado;inicio=2024-01-01;VCS(5102)\n"
       "campo;03;2;13;Vendas interestaduais;;VCS(6102)\n",
       {"exportar declan-rj --empresa %E --ano 2024 --plano %P"},
       "",
       teste::ProblemasEstruturaDeclanRj,
       nullptr,
       nullptr,
       [](const std::string& l) { return l.compare(0, 4, "0300") == 0 && l.substr(20, 20) == "00005000000000200000"; }},
  };
  return w;
}

class EmpresaPlanoDeclaracaoComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("planos.fdb");
  }
  void Empresa(int prCodigo, const char* prCNPJ, const TEstado& prEstado) {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(prCodigo) + " --nome Comercio" +
                          std::to_string(prCodigo) + " --cnpj " + prCNPJ + " --uf " + prEstado.UF + " --ie " +
                          prEstado.IE + " --municipio " + prEstado.Municipio,
                      s),
              0)
        << s;
    const auto p = FPasta / ("nfe" + std::to_string(prCodigo));
    int n = 0;
    for (const TNota& t : NotasDoMes(prCNPJ, prEstado)) Grava(p / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prCodigo) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
  }
  std::string Plano(const std::string& prNome, const std::string& prTexto) {
    const fs::path p = FPasta / prNome;
    Grava(p, prTexto);
    return teste::EmAspasShell(p.string());
  }
  static std::string Bytes(const fs::path& prArquivo) {
    std::ifstream in(prArquivo, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
  }
};

TEST_F(EmpresaPlanoDeclaracaoComando, EachPlanRecordedFromItsFileIsAssessedAndWrittenTheSameTwice) {
  int wCodigo = 10;
  int wPlano = 7100;
  for (const TCaso& c : Casos()) {
    SCOPED_TRACE(c.Declaracao);
    const int wEmp = ++wCodigo, wOutra = ++wCodigo;
    ++wPlano;
    const std::string E = std::to_string(wEmp);
    Empresa(wEmp, cEmpresa, c.Estado);
    Empresa(wOutra, cOutra, c.Estado);
    ConfereLivros(std::string(c.Declaracao) + ": após a importação");
    std::string s;
    const std::string wArquivo = Plano(std::string(c.Declaracao) + ".txt", c.Plano);
    const std::string wGrava = "empresa plano-declaracao --declaracao " + std::string(c.Declaracao) + " --plano " +
                               std::to_string(wPlano) + " --descricao Teste --arquivo " + wArquivo;
    ASSERT_EQ(Escrita(wGrava, s), 0) << s;
    EXPECT_NE(s.find("Plano " + std::to_string(wPlano) + " da "), std::string::npos) << s;
    // The same file again: the same rows, no quadro added.
    const std::string wFormulas = c.Declaracao == std::string("dapi")     ? "OKA_ESTADOS_TCONFGIAMGFORM"
                                  : c.Declaracao == std::string("gia-pr") ? "OKA_ESTADOS_TCONFGIAPRFORM"
                                  : c.Declaracao == std::string("gia-ro") ? "OKA_ESTADOS_TCONFGIAROFORM"
                                  : c.Declaracao == std::string("gia-es") ? "OKA_ESTADOS_TCONFGIAESFORM"
                                                                          : "OKA_BASE_TCONFDECLANRJFORM";
    const std::string wChave = c.Declaracao == std::string("declan-rj") ? "BDCODCONFDECLANRJ" : "BDCODCONF";
    const auto wAntes = Linhas("select * from " + wFormulas + " where " + wChave + " = " + std::to_string(wPlano) +
                               " order by 2, 3");
    ASSERT_FALSE(wAntes.empty());
    ASSERT_EQ(Escrita(wGrava, s), 0) << s;
    EXPECT_NE(s.find("(0 novo(s))"), std::string::npos) << s;
    EXPECT_EQ(Linhas("select * from " + wFormulas + " where " + wChave + " = " + std::to_string(wPlano) + " order by 2, 3"),
              wAntes);
    if (c.Declaracao != std::string("declan-rj")) {
      ASSERT_EQ(Escrita("empresa gia-estadual --codigo " + E + " --uf " + c.Estado.UF + " --desde 202401 --plano " +
                            std::to_string(wPlano) + c.Parametros,
                        s),
                0)
          << s;
    }
    ConfereLivros(std::string(c.Declaracao) + ": após o plano");

    const fs::path wSaida = FPasta / (std::string("saida-") + c.Declaracao);
    std::string wPrimeiro;
    for (int wVez = 0; wVez < 2; ++wVez) {
      fs::remove_all(wSaida);
      fs::create_directories(wSaida);
      for (const std::string& k : c.Comandos) {
        std::string a = Troca(Troca(k, "%E", E), "%P", std::to_string(wPlano));
        if (a.rfind("exportar", 0) == 0) a += " --pasta " + teste::EmAspasShell(wSaida.string());
        ASSERT_EQ(Escrita(a, s), 0) << a << "\n" << s;
      }
      ConfereLivros(std::string(c.Declaracao) + ": após apurar e exportar");
      std::vector<fs::path> wArquivos;
      for (const auto& e : fs::directory_iterator(wSaida)) wArquivos.push_back(e.path());
      ASSERT_EQ(wArquivos.size(), 1u);
      if (*c.Arquivo) EXPECT_EQ(wArquivos[0].filename().string(), Troca(c.Arquivo, "%E", E));
      const std::string b = Bytes(wArquivos[0]);
      EXPECT_EQ(c.Estrutura(b), std::vector<std::string>{});
      // The sale in the state: 1.234,56 + 765,44, from the worksheet row to its line of the file.
      bool wAchou = false;
      for (const std::string& l : teste::LinhasGiaSp(b)) wAchou = wAchou || c.LinhaArquivo(l);
      EXPECT_TRUE(wAchou) << b;
      if (c.Planilha) {
        const auto r = Linhas(Troca(c.Planilha, "%E", E));
        bool wLinha = false;
        for (const std::string& l : r) wLinha = wLinha || l.find(c.LinhaVenda) != std::string::npos;
        EXPECT_TRUE(wLinha) << testing::PrintToString(r);
        EXPECT_EQ(Linhas(Troca(c.Planilha, "%E", std::to_string(wOutra))), std::vector<std::string>{});
      }
      // The DECLAN-RJ header carries the moment it was written (positions 5 to 18).
      std::string x = b;
      if (c.Declaracao == std::string("declan-rj") && x.size() > 18) x.replace(4, 14, std::string(14, '0'));
      if (wVez == 0)
        wPrimeiro = x;
      else
        EXPECT_EQ(x, wPrimeiro);
    }
  }
}

TEST_F(EmpresaPlanoDeclaracaoComando, ABadLineRefusesTheWholeFileNamingItsNumber) {
  std::string s;
  // A good plan first: what a refused file would change is compared with it.
  const std::string wBom = Plano("bom.txt",
                                 "quadro;;01;T;0;Apuração\n"
                                 "quadro;;01.01;A;4;Débitos\n"
                                 "campo;01.01;1;1;Vendas;;VCS(5102)\n");
  ASSERT_EQ(Escrita("empresa plano-declaracao --declaracao gia-ro --arquivo " + wBom, s), 0) << s;
  EXPECT_NE(s.find("criado: 2 quadro(s) no arquivo (2 novo(s)), 1 campo(s)"), std::string::npos) << s;
  const auto wRetrato = [&] {
    std::vector<std::string> w;
    for (const char* q : {"select * from OKA_ESTADOS_TCONFGIARO order by 1", "select * from OKA_ESTADOS_TCONFGIAROQ order by 1",
                          "select * from OKA_ESTADOS_TCONFGIAROFORM order by 1, 2, 3",
                          "select * from OKA_BASE_TCONFDOTFORM order by 1, 2, 3",
                          "select * from OKA_BASE_TCONFGIAST order by 1", "select * from OKA_BASE_TCONFGIASTQ order by 1",
                          "select * from OKA_BASE_TCONFGIASTFORM order by 1, 2, 3"})
      for (const std::string& l : Linhas(q)) w.push_back(l);
    return w;
  };
  const auto wAntes = wRetrato();
  ASSERT_EQ(wAntes.size(), 4u);

  const struct {
    const char* Declaracao;
    const char* Texto;
    std::vector<std::string> Mensagens;
  } cRecusas[] = {
      {"gia-ro",
       "quadro;;02.01;A;4;Sem título\n"
       "quadro;;01.02;X;4;Tipo errado\n"
       "quadro;;01.03;A;4;\n"
       "quadro;;1..2;A;4;Classe\n"
       "campo;09.09;1;1;Campo;;VCS(5102)\n"
       "campo;01.01;2;0;Campo;;VCS(5102)\n"
       "campo;01.01;3;1;Campo;;\n"
       "campo;01.01;3;1;Campo;vinculo=x,cor=azul;VCS(5102)\n"
       "linha;qualquer\n"
       "campo;01.01;4\n",
       {"Linha 1: falta o quadro título 02 acima de 02.01.", "Linha 2: tipo de quadro inválido \"X\" (título ou analítico).",
        "Linha 3: descrição do quadro vazia.", "Linha 4: classificação inválida \"1..2\"",
        "Linha 5: quadro 09.09 inexistente", "Linha 6: item inválido \"0\" (de 1 a 9999).", "Linha 7: fórmula vazia.",
        "Linha 8: campo 3 repetido no plano (já na linha 7).", "Linha 8: valor inválido em \"vinculo\": \"x\".",
        "Linha 8: opção desconhecida \"cor\".", "Linha 9: registro desconhecido \"linha\" (quadro ou campo).",
        "Linha 10: campo incompleto", "Plano da GIA-RO recusado: 12 problema(s) no arquivo; nada foi gravado."}},
      // The DOT takes no validity, and its new quadros and fields need their codes.
      {"dot",
       "quadro;;01;A;0;Quadro A\n"
       "quadro;1;02;A;0;Quadro B\n"
       "campo;02;;1;Campo;;VCS(5102)\n"
       "campo;02;1;1;Campo;inicio=2024-01-01;VCS(5102)\n"
       "campo;02;1;2;Campo;;VCS(5102)\n",
       {"Linha 1: informe o código do quadro novo da DOT.", "Linha 3: informe o número do campo da DOT.",
        "Linha 4: a DOT não tem a opção \"inicio\".", "Linha 5: campo 1 repetido no quadro 02 (já na linha 4)."}},
      // The default plan of the database is read-only.
      {"gia-rj", "campo;90.12;1;1;Campo;;VCS(5102)\n", {"O plano 9001 da GIA-RJ é um plano padrão do banco, só de leitura"}},
      {"gia-rj", "quadro;;90.12;A;2;Outro nome\ncampo;90.12;1;1;Campo;;VCS(5102)\n",
       {"Linha 1: o quadro 90.12 é de um plano padrão do banco, só de leitura."}},
      // The GIA-ST numbers its fields across the configuration and has no validity; its read-only mark
      // takes no value, and no other declaration has it.
      {"gia-st",
       "quadro;;01;T;0;Apuração\n"
       "quadro;3;01.03;A;3;EC 87/2015\n"
       "campo;01.03;13;1;Retido;inicio=2024-01-01;STSAIDASUF\n"
       "campo;01;13;2;Outro;;0\n"
       "campo;01.03;14;2;Devoluções;somente-leitura=1;0\n",
       {"Linha 3: a GIA-ST não tem a opção \"inicio\".", "Linha 4: campo 13 repetido no plano (já na linha 3).",
        "Linha 5: a opção \"somente-leitura\" não leva valor.",
        "Plano da GIA-ST recusado: 3 problema(s) no arquivo; nada foi gravado."}},
      {"gia-ro", "campo;01.01;1;1;Campo;somente-leitura;VCS(5102)\n",
       {"Linha 1: a GIA-RO não tem a opção \"somente-leitura\"."}},
      // A quadro's code that another classification has.
      {"gia-ro", "quadro;;02;T;0;Outro\nquadro;0;02.01;A;4;Zero\n",
       {"Linha 2: código de quadro inválido \"0\"."}},
  };
  for (const auto& r : cRecusas) {
    SCOPED_TRACE(r.Texto);
    std::string a = "empresa plano-declaracao --declaracao " + std::string(r.Declaracao) + " --arquivo " +
                    Plano("ruim.txt", r.Texto);
    if (std::string(r.Declaracao) == "dot") a += " --plano 5";
    if (std::string(r.Declaracao) == "gia-st") a += " --plano 12 --gera-e220 sim";
    if (std::string(r.Texto).rfind("campo;90.12", 0) == 0) a += " --plano 9001";
    EXPECT_EQ(Escrita(a, s), 1) << s;
    for (const std::string& m : r.Mensagens) EXPECT_NE(s.find(m), std::string::npos) << m << "\n" << s;
    EXPECT_EQ(wRetrato(), wAntes);
  }
  // A quadro's code taken by another quadro, and a classification that has another code.
  const auto wCodigo = Linhas("select BDCODQUADRO from OKA_ESTADOS_TCONFGIAROQ where BDCLASSIFICACAO = '01'");
  ASSERT_EQ(wCodigo.size(), 1u);
  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao gia-ro --arquivo " +
                        Plano("ruim.txt", "quadro;" + wCodigo[0] + ";03;T;0;Outro\nquadro;9999;01.01;A;4;Débitos\n"),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Linha 1: o código " + wCodigo[0] + " é de outro quadro."), std::string::npos) << s;
  EXPECT_NE(s.find("Linha 2: a classificação 01.01 é do quadro "), std::string::npos) << s;
  EXPECT_EQ(wRetrato(), wAntes);

  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao dime --arquivo " + wBom, s), 2) << s;
  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao dot --arquivo " + wBom, s), 2) << s;
  EXPECT_NE(s.find("Informe o código do plano da DOT: --plano N."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao gia-st --arquivo " + wBom, s), 2) << s;
  EXPECT_NE(s.find("Informe o código do plano da GIA-ST: --plano N."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao gia-ro --gera-e220 sim --arquivo " + wBom, s), 2) << s;
  EXPECT_NE(s.find("A opção --gera-e220 é só da GIA-ST."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao gia-st --plano 12 --gera-e220 talvez --arquivo " + wBom, s), 2)
      << s;
  EXPECT_EQ(Escrita("empresa plano-declaracao --declaracao gia-ro --arquivo " + teste::EmAspasShell((FPasta / "nada.txt").string()), s), 1)
      << s;
  EXPECT_EQ(wRetrato(), wAntes);
  ConfereLivros("após as recusas");
}

}  // namespace EmpresaPlanoDeclaracaoComandoTest_
}  // namespace escrita
