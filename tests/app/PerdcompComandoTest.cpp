// "escrita empresa per", "escrita empresa dcomp" and "escrita relatorio perdcomp" as a user runs them
// on a database made by "banco criar": requests of two companies with their compensations (one of
// them cancelled), one received through the bank, one rectified by a later one; the report's file
// with the running balance of each company (the same file on a second run, each company alone
// giving its own rows); the refused command lines and the requests that do not exist, with nothing
// written; ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ComandoTeste.h"

namespace escrita {
namespace PerdcompComandoTest_ {

namespace fs = std::filesystem;

class PerdcompComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("perdcomp.fdb");
  }
  // The key of the request the last "empresa per" told.
  static std::string Chave(const std::string& prSaida) {
    const size_t p = prSaida.find("Pedido PER ");
    if (p == std::string::npos) return std::string();
    return prSaida.substr(p + 11, prSaida.find(' ', p + 11) - p - 11);
  }
};

TEST_F(PerdcompComando, PedidosCompensacoesEORelatorioDeCreditos) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 20 --nome Metalúrgica --cnpj 11222333000181 --uf SC --municipio 4205407", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 21 --nome Comercial --cnpj 11444777000161 --uf SC --municipio 4205407", s), 0)
      << s;
  for (const char* e : {"20", "21"}) {
    const std::string c = std::string(" --codigo ") + e;
    // Before the period: 1.000,00 with 300,00 compensated and 200,00 cancelled -> 700,00.
    ASSERT_EQ(Escrita("empresa per" + c + " --referencia 202312 --valor 1.000,00 --transmissao 2023-12-15 --recibo "
                      "1234567890123456789012",
                      s),
              0)
        << s;
    const std::string a = Chave(s);
    EXPECT_NE(s.find(": 1.000,00 de 12/2023, transmitido em 15/12/2023, saldo 1.000,00 (Aceita pela RFB)."),
              std::string::npos)
        << s;
    ASSERT_EQ(Escrita("empresa dcomp" + c + " --pedido " + a + " --valor 300,00 --transmissao 2024-01-10", s), 0) << s;
    ASSERT_EQ(Escrita("empresa dcomp" + c + " --pedido " + a + " --valor 200,00 --transmissao 2024-01-11 --cancelada "
                      "2024-01-20",
                      s),
              0)
        << s;
    EXPECT_NE(s.find("(cancelada); pedido com saldo 700,00 (Aceita pela RFB)."), std::string::npos) << s;
    // In the period: 2.000,00 in February with 500,00 compensated; 1.500,00 received through the bank
    // in March; 3.000,00 in March rectified by a request of April.
    ASSERT_EQ(Escrita("empresa per" + c + " --referencia 202402 --valor 2000,00 --transmissao 05/02/2024", s), 0) << s;
    const std::string b = Chave(s);
    ASSERT_EQ(Escrita("empresa dcomp" + c + " --pedido " + b + " --valor 500,00 --transmissao 2024-02-20", s), 0) << s;
    ASSERT_EQ(Escrita("empresa per" + c + " --referencia 202403 --valor 1500,00 --transmissao 2024-03-05 --bancaria sim", s),
              0)
        << s;
    EXPECT_NE(s.find("saldo 0,00 (Recebida)"), std::string::npos) << s;
    ASSERT_EQ(Escrita("empresa per" + c + " --referencia 202403 --valor 3000,00 --transmissao 2024-03-07", s), 0) << s;
    const std::string v = Chave(s);
    ASSERT_EQ(Escrita("empresa per" + c + " --referencia 202404 --valor 3000,00 --transmissao 2024-05-02 --retifica " + v,
                      s),
              0)
        << s;
    ConfereLivros("empresa per e dcomp " + std::string(e));
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPER where BDCODEMP = 20 and BDRETIFICADO = 'TRUE' and "
                  "BDRECIBORETIFICADO is null"),
            1);
  const fs::path wSaida = FPasta / "saida";
  fs::create_directories(wSaida);
  const std::string cArquivo =
      "BDCODEMP;BDREFLAN;BDREFIMP;BDSALDOANT;BDVLRPER;BDVLRDCOMP;BDSALDO\r\n"
      "20;202402;02/2024;700;2000;500;2200\r\n"
      "20;202403;03/2024;2200;1500;0;2200\r\n";
  std::string wPrimeiro;
  for (int wVez = 0; wVez < 2; ++wVez) {
    ASSERT_EQ(Escrita("relatorio perdcomp --empresa 20 --inicio 2024-01-01 --fim 2024-03-31 --pasta " + wSaida.string(), s),
              0)
        << s;
    EXPECT_NE(s.find("Relatório de PER/DCOMP, 01/01/2024 a 31/03/2024: 1 arquivo(s), 2 linha(s)."),
              std::string::npos)
        << s;
    if (wVez == 0) wPrimeiro = ArquivoSaida("perdcomp_creditos.csv");
    EXPECT_EQ(ArquivoSaida("perdcomp_creditos.csv"), wPrimeiro);
  }
  EXPECT_EQ(wPrimeiro.substr(0, wPrimeiro.find("\r\n") + 2), cArquivo.substr(0, cArquivo.find("\r\n") + 2));
  EXPECT_EQ(wPrimeiro, cArquivo);
  // Both companies: the second starts from its own opening balance.
  ASSERT_EQ(Escrita("relatorio perdcomp --empresa 21,20 --inicio 2024-01-01 --fim 2024-03-31 --pasta " + wSaida.string(), s),
            0)
      << s;
  EXPECT_EQ(ArquivoSaida("perdcomp_creditos.csv"), cArquivo + "21;202402;02/2024;700;2000;500;2200\r\n"
                                                              "21;202403;03/2024;2200;1500;0;2200\r\n");
  ConfereLivros("relatorio perdcomp");
}

TEST_F(PerdcompComando, LinhasRecusadasNadaGravam) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 20 --nome Metalúrgica --cnpj 11222333000181 --uf SC --municipio 4205407", s), 0)
      << s;
  for (const char* c : {"empresa per --codigo 20 --referencia 202413 --valor 10,00 --transmissao 2024-01-01",
                        "empresa per --codigo 20 --referencia 202401 --valor -10,00 --transmissao 2024-01-01",
                        "empresa per --codigo 20 --referencia 202401 --valor 10,00 --transmissao 2024-01-01 --tipo 4",
                        "empresa per --codigo 20 --referencia 202401 --valor 10,00 --transmissao 2024-13-01",
                        "empresa dcomp --codigo 20 --pedido x --valor 10,00 --transmissao 2024-01-01",
                        "empresa dcomp --codigo 20 --pedido 1 --valor 10,00 --transmissao 2024-01-01 --formalizacao 0",
                        "relatorio perdcomp --empresa 20 --inicio 2024-03-01 --fim 2024-01-31"})
    EXPECT_EQ(Escrita(c, s), 2) << c << "\n" << s;
  EXPECT_EQ(Escrita("empresa dcomp --codigo 20 --pedido 99 --valor 10,00 --transmissao 2024-01-01", s), 1) << s;
  EXPECT_NE(s.find("O pedido PER 99 da empresa 20 não existe: nada foi gravado."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa per --codigo 20 --referencia 202401 --valor 10,00 --transmissao 2024-01-01 --retifica 99", s),
            1)
      << s;
  EXPECT_EQ(Escrita("empresa per --codigo 30 --referencia 202401 --valor 10,00 --transmissao 2024-01-01", s), 1) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPER"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDCOMP"), 0);
  // A company without requests: one row at the end date's month, all zero.
  const fs::path wSaida = FPasta / "saida";
  fs::create_directories(wSaida);
  ASSERT_EQ(Escrita("relatorio perdcomp --empresa 20 --fim 2024-06-30 --pasta " + wSaida.string(), s), 0) << s;
  EXPECT_EQ(ArquivoSaida("perdcomp_creditos.csv"),
            "BDCODEMP;BDREFLAN;BDREFIMP;BDSALDOANT;BDVLRPER;BDVLRDCOMP;BDSALDO\r\n"
            "20;202406;06/2024;0;0;0;0\r\n");
  ConfereLivros("linhas recusadas");
}

}  // namespace PerdcompComandoTest_
}  // namespace escrita
