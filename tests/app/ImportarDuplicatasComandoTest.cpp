// "escrita importar duplicatas" as a user runs it: companies and the supplier registered by the
// command line, purchases on credit stored by "importar padrao", installment files written here;
// what is stored, what is told, the exit code, a second run, another company's run, and the ledger
// and orphan checks after each.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/uImportacaoDuplicatas.h"
#include "import/other/uImportacaoDuplicatasMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace ImportarDuplicatasComandoTest_ {

std::string LinhaCampos(const std::map<int, std::string>& prValores, int prColunas, bool prAspas) {
  std::string w;
  for (int p = 1; p <= prColunas; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    const std::string v = it == prValores.end() ? std::string() : it->second;
    w += prAspas ? "\"" + v + "\"" : v;
  }
  return w;
}

// A purchase on credit of the supplier: entry 06/03/2024, NF-e 55 of series 1, of the company of
// CNPJ prEmpresa.
std::string Compra(const std::string& prNumero, const std::string& prValor,
                   const std::string& prEmpresa = "11.222.333/0001-81") {
  return LinhaCampos({{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240306"}, {5, "20240304"}, {6, prNumero},
                      {7, "NFE"}, {8, "1"}, {9, "1102"}, {10, prValor}, {14, prValor}, {15, "12"}, {16, "0"},
                      {58, "P"}, {61, "55"}, {134, prEmpresa}},
                     254, true);
}

// A sale on credit to the same participant: 05/03/2024, NF-e 55 of series 1, CFOP 5102, ICMS at 18%.
std::string Venda(const std::string& prNumero, const std::string& prValor, const std::string& prICMS) {
  return LinhaCampos({{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240305"}, {5, prNumero}, {7, "NFE"}, {8, "1"},
                      {9, "5102"}, {10, prValor}, {14, prValor}, {15, "18"}, {16, prICMS}, {62, "P"}, {67, "55"},
                      {152, "11.222.333/0001-81"},
                      {185, teste::ComDigitoChave("352403" + std::string("11222333000181") + "55" + "001" +
                                                  std::string(9 - prNumero.size(), '0') + prNumero + "1" + "12345678")}},
                     273, true);
}

// An installment-file line about purchase prNumero.
std::string Duplicata(const std::string& prParcela, const std::string& prTipo, const std::string& prNumero,
                      const std::map<int, std::string>& prOutros = {}) {
  std::map<int, std::string> v{{1, prParcela},  {2, prTipo}, {3, "12.345.678/0001-95"}, {5, prNumero},
                               {7, "20240306"}, {8, "SP"},   {9, "1"},                  {10, "NFE"},
                               {11, "55"},      {12, "1102"}, {14, "2.1.1"},            {16, "1000.00"},
                               {17, "20240405"}, {20, "DUP-" + prNumero}};
  for (const auto& [c, t] : prOutros) v[c] = t;
  return LinhaCampos(v, 32, false);
}

class ImportarDuplicatasComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Fornecedor --especie NFSE", s), 0)
        << s;
    const std::string e = GravaLinhas("compras.txt", {Compra("555", "2000.00")});
    ASSERT_EQ(Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa 1 --tipo entradas " +
                          teste::EmAspasShell(e),
                      s),
              0)
        << s;
  }
  int Duplicatas(const std::string& prArgs, std::string& prSaida) {
    return Escrita("importar duplicatas --inicio 2024-03-01 --fim 2024-04-30 " + prArgs, prSaida);
  }
};

TEST_F(ImportarDuplicatasComando, InstallmentsAndPaymentsStoredOnceRefusedLineListed) {
  std::string s;
  const std::string a =
      GravaLinhas("duplicatas.txt", {Duplicata("1", "E", "555"),
                                     Duplicata("1", "PE", "555", {{16, "400.00"}, {18, "20240320"}, {31, "P"}}),
                                     Duplicata("2", "E", "999")});
  // The installment of a purchase that is not stored is refused and listed: exit 1.
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 3; documentos importados: 2; já gravados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Movimento: Entrada, Parcela: 2 - da nota 999 não encontrada."), std::string::npos) << s;
  EXPECT_EQ(Linhas("select p.BDORDEMPAR, p.BDVALORPAR, p.BDDATAVENCTOPAR from OKA_EMP_TMOVENTPAR p where p.BDCODEMP = 1"),
            std::vector<std::string>{"1|1000,00|05/04/2024"});
  EXPECT_EQ(Linhas("select p.BDORDEMPAR, p.BDVALORPGTOPAR, p.BDDATAPGTOPAR, p.BDCODTIPOBAIXA from OKA_EMP_TMOVENTPARPGTO p "
                   "where p.BDCODEMP = 1"),
            std::vector<std::string>{"1|400,00|20/03/2024|1"});
  ConfereLivros("primeira importação");

  // Again: nothing new; the installment and the payment told as stored.
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 3; documentos importados: 0; já gravados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPARPGTO where BDCODEMP = 1"), 1);
  ConfereLivros("segunda importação");

  // Another company holds no such purchase: every line refused, nothing stored.
  EXPECT_EQ(Duplicatas("--empresa 2 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR where BDCODEMP = 2"), 0);
  ConfereLivros("outra empresa");
}

TEST_F(ImportarDuplicatasComando, ALineThatCannotBeReadStoresNothingAndBadCommandLines) {
  std::string s;
  const std::string a =
      GravaLinhas("ruim.txt", {Duplicata("1", "E", "555"), Duplicata("2", "E", "555", {{16, "\"12,3x\""}})});
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linha 2 do arquivo ruim.txt: o valor \"12,3x\" da coluna 16 não é um número: nada foi importado."),
            std::string::npos)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR"), 0);
  ConfereLivros("linha ilegível");
  EXPECT_EQ(Escrita("importar duplicatas --empresa 1 --inicio 2024-03-01 " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Escrita("importar duplicatas --empresa x " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não encontrado"), std::string::npos) << s;
}

// A database made by "banco criar": two companies with purchases 555 to 557 on credit, the first
// also with sales 700 and 701.
class ImportarDuplicatasPacotes : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("duplicatas.fdb");
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202401", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Fornecedor --especie NFSE", s), 0)
        << s;
    for (const auto& [e, cnpj] : {std::pair<const char*, const char*>{"1", "11.222.333/0001-81"}, {"2", "11.444.777/0001-61"}}) {
      const std::string a = GravaLinhas(std::string("compras") + e + ".txt",
                                        {Compra("555", "2000.00", cnpj), Compra("556", "1000.00", cnpj),
                                         Compra("557", "1500.00", cnpj)});
      ASSERT_EQ(Escrita(std::string("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa ") + e +
                            " --tipo entradas " + teste::EmAspasShell(a),
                        s),
                0)
          << s;
    }
    const std::string v = GravaLinhas("vendas.txt", {Venda("700", "2000.00", "360.00"), Venda("701", "1000.00", "180.00")});
    ASSERT_EQ(Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa 1 --tipo saidas " +
                          teste::EmAspasShell(v),
                      s),
              0)
        << s;
    ConfereLivros("lançamentos");
  }
  std::map<std::string, std::vector<std::string>> Retrato(const std::filesystem::path& prBanco) {
    TConexaoBanco c;
    c.Conecta(prBanco.string());
    return teste::RetratoBanco(c);
  }
  int Duplicatas(int prEmp, const std::string& prArquivo, std::string& prSaida, const std::string& prPonto = {}) {
    return teste::ExecutaEscritaEm(FBanco.string(),
                                   "importar duplicatas --inicio 2024-03-01 --fim 2024-04-30 --empresa " +
                                       std::to_string(prEmp) + " " + teste::EmAspasShell(prArquivo),
                                   prSaida, prPonto);
  }
};

// The file: installments of purchases (one not stored), of a sale, payments of some of them (one
// above its installment's value), mixed.
std::vector<std::string> LinhasPacotes() {
  const std::map<int, std::string> wVenda{{7, "20240305"}, {12, "5102"}, {13, "1.1.2"}};
  auto venda = [&](std::map<int, std::string> prMais) {
    for (const auto& [k, v] : wVenda) prMais.emplace(k, v);
    return prMais;
  };
  return {Duplicata("1", "E", "555"),
          Duplicata("2", "E", "555", {{16, "1000.00"}, {17, "20240505"}}),
          Duplicata("1", "PE", "555", {{16, "400.00"}, {18, "20240320"}, {31, "P"}}),
          Duplicata("1", "E", "556", {{16, "1000.00"}, {23, "15.00"}}),
          Duplicata("1", "E", "999"),
          Duplicata("1", "S", "700", venda({{16, "1200.00"}})),
          Duplicata("2", "S", "700", venda({{16, "800.00"}, {17, "20240505"}})),
          Duplicata("1", "E", "557", {{16, "1500.00"}}),
          Duplicata("1", "PE", "557", {{16, "1600.00"}, {18, "20240325"}, {31, "P"}}),
          Duplicata("1", "PS", "700", venda({{16, "100.00"}, {18, "20240322"}, {31, "P"}})),
          Duplicata("2", "PE", "555", {{16, "1000.00"}, {18, "20240415"}, {31, "P"}})};
}

// The command's run in this process on the database prBanco, confirming in packets of prPacote
// installments (0: every row staged before one review): its findings, in order.
std::vector<std::string> DuplicatasNoProcesso(const std::filesystem::path& prBanco, int prEmp,
                                              const std::string& prArquivo, int prPacote) {
  TConexaoBanco c;
  c.Conecta(prBanco.string());
  TConexaoBanco::DefineAtual(&c);
  std::vector<std::string> w;
  try {
    TComponent wDono(nullptr);
    auto* f = new TImportacaoDuplicatas(&wDono, false, false, false);
    f->FCodEmp = prEmp;
    f->SetDataIni(EncodeDate(2024, 3, 1));
    f->SetDataFim(EncodeDate(2024, 4, 30));
    f->FDiretorioArquivos.push_back({prArquivo, nullptr});
    auto* m = dynamic_cast<TImportacaoDuplicatasMGR*>(f->GetImportadorCriado());
    if (!m) throw Exception("sem o gerente de duplicatas");
    m->SetTamanhoPacote(prPacote);
    TEscopoTransacao wTransacao(c);
    f->IniciaProcesso();
    wTransacao.Commit();
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) w.push_back(i.FMensagem);
  } catch (...) {
    TConexaoBanco::DefineAtual(nullptr);
    throw;
  }
  TConexaoBanco::DefineAtual(nullptr);
  return w;
}

std::string Juntas(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const auto& l : prLinhas) w += l + "\n";
  return w;
}

// Installments confirmed in packets of two and the same file staged whole before one review, each
// on its own copy of the database: the same findings in the same order and the same database, every
// table and column, after the first run, the same file again and another company.
TEST_F(ImportarDuplicatasPacotes, PacketsAndTheWholeFileStoreTheSameAndFindTheSame) {
  const std::string a = GravaLinhas("duplicatas.txt", LinhasPacotes());
  const std::filesystem::path wMemoria = FPasta / "memoria.fdb";
  std::filesystem::copy_file(FBanco, wMemoria);
  const struct {
    int Empresa;
    const char* Onde;
    const char* Achado;  // a finding the run must have
  } cCasos[] = {{1, "primeira importação", "Movimento: Entrada, Parcela: 1 - da nota 999 não encontrada."},
                {1, "o mesmo arquivo de novo", " existente: chave - "},
                {2, "outra empresa", "Movimento: Saída, Parcela: 1 - da nota 700 não encontrada."}};
  for (const auto& x : cCasos) {
    const std::vector<std::string> wInteiro = DuplicatasNoProcesso(wMemoria, x.Empresa, a, 0);
    const std::vector<std::string> wPacotes = DuplicatasNoProcesso(FBanco, x.Empresa, a, 2);
    EXPECT_EQ(Juntas(wPacotes), Juntas(wInteiro)) << x.Onde;
    EXPECT_NE(Juntas(wPacotes).find(x.Achado), std::string::npos) << x.Onde << "\n" << Juntas(wPacotes);
    const auto wRetratoInteiro = Retrato(wMemoria), wRetratoPacotes = Retrato(FBanco);
    EXPECT_EQ(teste::DiferencasRetrato(wRetratoInteiro, wRetratoPacotes), "") << x.Onde;
    for (const char* t : {"OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVSAIPARPGTO"})
      EXPECT_EQ(wRetratoPacotes.at(t), wRetratoInteiro.at(t)) << x.Onde << " " << t;
    ConfereLivros(x.Onde);
  }
  // Each company's installments, once.
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, p.BDORDEMPAR, p.BDVALORPAR from OKA_EMP_TMOVENTPAR p join OKA_EMP_TMOVENT h on "
                   "(h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE) where p.BDCODEMP = 1 order by 1, 2"),
            (std::vector<std::string>{"555|1|1000,00", "555|2|1000,00", "556|1|1000,00", "557|1|1500,00"}));
  EXPECT_EQ(Linhas("select p.BDORDEMPAR, p.BDVALORPAR from OKA_EMP_TMOVSAIPAR p where p.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"1|1200,00", "2|800,00"}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIPAR where BDCODEMP = 2"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR where BDCODEMP = 2"), 4);
}

// A Ctrl-C while the installments are confirmed: nothing of the run is stored; the next run stores
// the file once.
TEST_F(ImportarDuplicatasPacotes, CtrlCWhileConfirmingStoresNothing) {
  const std::string a = GravaLinhas("duplicatas.txt", LinhasPacotes());
  const auto wAntes = Retrato(FBanco);
  std::string s;
  EXPECT_EQ(Duplicatas(1, a, s, "confirmacao"), 1) << s;
  EXPECT_NE(s.find("nada foi gravado"), std::string::npos) << s;
  EXPECT_EQ(teste::DiferencasRetrato(wAntes, Retrato(FBanco)), "");
  ConfereLivros("interrompida");
  EXPECT_EQ(Duplicatas(1, a, s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 11; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR where BDCODEMP = 1"), 4);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIPAR where BDCODEMP = 1"), 2);
  ConfereLivros("depois da interrupção");
}

}  // namespace ImportarDuplicatasComandoTest_
}  // namespace escrita
