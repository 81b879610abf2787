// An incoming NF-e the company already keeps is not written again, however it came to be kept: a
// note another user's run (another connection) stores while this run is between two of its files
// is refused when this run reaches it, the notes around it stored; the same files again add
// nothing; another company keeps them all. The runs are the host's facade, confirmed unattended;
// the ledger and orphan checks after each.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace NFeGuardadaDuranteExecucaoTest_ {

const char* const cEmpresas[] = {"", "11222333000181", "44555666000262"};
const char* const cFornecedor = "12345678000438";

// The supplier's purchase note of that number to company prEmp (one line of 100.00).
std::string Compra(int prEmp, int prNumero) {
  return teste::NotaM220(cFornecedor, cEmpresas[prEmp], prNumero,
                         {{"A1", "5102", "100.00", "01", "1.65", "1.65", "7.60", "7.60"}}, "100.00");
}

// One unattended run of the host's facade for the company over the files.
std::unique_ptr<TImportacaoPadraoYK> Executa(TComponent* prDono, int prEmp, const std::vector<std::string>& prArquivos) {
  auto f = std::make_unique<TImportacaoPadraoYK>(prDono, tdNFe);
  f->FCodEmp = prEmp;
  f->FTipoImportacaoAutomatica = tiaTrovo;
  f->FChamarTreeview = false;
  for (const auto& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
  EXPECT_TRUE(f->IniciaProcesso());
  return f;
}

// When the run's status names the file it is about to read, another user's run on its own connection
// imports one file into a company (once), and the connection of the test is made current again.
class TOutroUsuarioEntreArquivos : public TSaidaStatus {
public:
  std::string Banco;
  std::string Rotulo;   // "Arquivo(s): n  /total" of the file before which the other run goes
  std::string Arquivo;  // what the other run imports
  int Empresa = 0;
  bool Feito = false;
  void Atualiza(const TEstadoStatus& prEstado) override {
    if (Feito || FDentro || prEstado.FRotulos[0] != Rotulo) return;
    Feito = FDentro = true;
    TConexaoBanco& wDoTeste = TConexaoBanco::Atual();
    {
      TConexaoBanco wOutra;
      wOutra.Conecta(Banco);
      TConexaoBanco::DefineAtual(&wOutra);
      TComponent wDono(nullptr);
      Executa(&wDono, Empresa, {Arquivo});
      TConexaoBanco::DefineAtual(&wDoTeste);
    }
    FDentro = false;
  }
  void Encerra(const TEstadoStatus&) override {}

private:
  bool FDentro = false;
};

class NFeGuardadaDuranteExecucao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  TOutroUsuarioEntreArquivos FOutro;
  TSaidaStatus* FSaidaAnterior = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeguardadaXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    FSaidaAnterior = TfrStatusProcesso::SetSaidaPadrao(&FOutro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e = 1; e <= 2; ++e) {
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + std::to_string(e) +
          ", 'Empresa " + std::to_string(e) + "', '" + cEmpresas[e] + "', 3550308, 26)");
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
    }
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    FOutro.Banco = FBanco.Arquivo();
  }
  void TearDown() override {
    TfrStatusProcesso::SetSaidaPadrao(FSaidaAnterior);
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prNome, const std::string& prTexto) {
    const auto p = FPasta / prNome;
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }
  // The company's stored entries: number and value of each, with its product lines' count and sum.
  std::vector<std::string> Entradas(int prEmp) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(
             "SELECT H.BDNUMDOCINI, H.BDVALORNOTA, (SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT P WHERE P.BDCODEMP = "
             "H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE), (SELECT SUM(P.BDVLRITEM) FROM OKA_EMP_TMOVPROENT P WHERE "
             "P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE) FROM OKA_EMP_TMOVENT H WHERE H.BDCODEMP = " +
             std::to_string(prEmp) + " ORDER BY 1"))
      r.push_back(l[0].AsStringDef() + "|" + l[1].AsCurrency().ToFixed(2) + "|" + l[2].AsStringDef() + "|" +
                  (l[3].IsNull() ? std::string("-") : l[3].AsCurrency().ToFixed(2)));
    return r;
  }
  static std::vector<std::string> Recusadas(TImportacaoPadraoYK& prFachada) {
    std::vector<std::string> r;
    auto* i = dynamic_cast<TXMLImportNFe*>(prFachada.GetImportadorCriado());
    if (!i) return r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens())
      if (it.FMensagem.find("já lançada nas entradas da empresa") != std::string::npos) r.push_back(it.FMensagem);
    return r;
  }
  void ConfereLivros(const std::string& prPasso) {
    SCOPED_TRACE(prPasso);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(NFeGuardadaDuranteExecucao, ANoteStoredByAnotherConnectionBetweenTwoFilesIsRefusedWhenTheRunReachesIt) {
  const std::vector<std::string> wEmpresa1 = {Arquivo("a.xml", Compra(1, 71)), Arquivo("b.xml", Compra(1, 72)),
                                              Arquivo("c.xml", Compra(1, 73))};
  // Note 72 alone, as the other user has it.
  FOutro.Arquivo = Arquivo("outro.xml", Compra(1, 72));
  FOutro.Empresa = 1;
  FOutro.Rotulo = "Arquivo(s): 2  /3";
  const std::vector<std::string> cTodas = {"71|100,00|1|100,00", "72|100,00|1|100,00", "73|100,00|1|100,00"};
  const std::string cRecusada = "Nota não importada: nota " + teste::ChaveM220(cFornecedor, 72) + " já lançada nas entradas da empresa.";
  {
    auto f = Executa(FDono.get(), 1, wEmpresa1);
    ASSERT_TRUE(FOutro.Feito);
    EXPECT_EQ(Entradas(1), cTodas);
    EXPECT_EQ(Recusadas(*f), std::vector<std::string>{cRecusada});
  }
  ConfereLivros("primeira execução");
  // The same files again: each one is kept already.
  {
    auto f = Executa(FDono.get(), 1, wEmpresa1);
    EXPECT_EQ(Entradas(1), cTodas);
    EXPECT_EQ(Recusadas(*f).size(), 3u);
  }
  ConfereLivros("segunda execução");
  // The other company keeps none of them: its run stores all three.
  const std::vector<std::string> wEmpresa2 = {Arquivo("d.xml", Compra(2, 71)), Arquivo("e.xml", Compra(2, 72)),
                                              Arquivo("f.xml", Compra(2, 73))};
  {
    auto f = Executa(FDono.get(), 2, wEmpresa2);
    EXPECT_EQ(Entradas(2), cTodas);
    EXPECT_TRUE(Recusadas(*f).empty());
  }
  EXPECT_EQ(Entradas(1), cTodas);
  ConfereLivros("outra empresa");
}

}  // namespace NFeGuardadaDuranteExecucaoTest_
