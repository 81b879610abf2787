// NF-e purchases whose access key is out of shape (a letter where the model, series or number go,
// 43 or 45 characters), imported beside a sound note by the run that stages its entries (the command
// line) and by the run that keeps them in memory until the review: each such note is refused with its
// reason, never thrown out of the run, the sound note stored once; the same files again store
// nothing more. Ledger and orphan checks after each run, nothing left staged.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ChaveMalFormadaNFeTest_ {

using teste::TCenarioLivros;
namespace nfe = teste::nfe;

// The first 43 characters of the key of a purchase of model 55, series 001, number prNumero.
std::string Corpo(int prNumero) {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  return std::string("352403") + nfe::cFornecedor + "55001" + n + "1" + "12345678";
}
std::string Trocado(std::string c, size_t p, char x) {
  c[p] = x;
  return teste::ComDigitoChave(c);
}

struct TChaveRuim {
  const char* Nome;
  int Numero;
  std::string (*Chave)(const std::string& prCorpo);
};
const TChaveRuim cChaves[] = {
    {"a letter in the model", 62, [](const std::string& c) { return Trocado(c, 20, 'M'); }},
    {"a letter opening the series", 63, [](const std::string& c) { return Trocado(c, 22, 'S'); }},
    {"a letter opening the number", 64, [](const std::string& c) { return Trocado(c, 25, 'N'); }},
    {"a letter closing the number", 65, [](const std::string& c) { return Trocado(c, 33, 'Z'); }},
    {"43 characters", 66, [](const std::string& c) { return teste::ComDigitoChave(c.substr(0, 42)); }},
    {"45 characters", 67, [](const std::string& c) { return teste::ComDigitoChave(c + "7"); }},
};

class ChaveMalFormadaNFe : public teste::TCenarioNFeTeste, public ::testing::WithParamInterface<bool> {
protected:
  std::string Nota(int prNumero, const std::string& prChave) {
    nfe::TNota t;
    t.Numero = prNumero;
    t.Dest = teste::cCNPJCenarioNFe;
    t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5405", .Prod = 250000, .Seg = 990, .Desc = 1000}};
    std::string w = nfe::TextoNota(t);
    const std::string k = nfe::ChaveAcesso(t.Emit, t.Numero);
    for (size_t p = w.find(k); p != std::string::npos; p = w.find(k, p + prChave.size())) w.replace(p, k.size(), prChave);
    return w;
  }
  // One run over the files: staged, as the command line runs it, or kept in memory until the review
  // screen's handler confirms it. The run's messages.
  std::vector<std::string> Importa(const std::vector<std::string>& prArquivos) {
    TImportacaoPadraoYK* f = nullptr;
    if (!GetParam()) {
      teste::TExecucaoDesassistida wDesassistida;
      f = &ImportaArquivosNFe(TCenarioLivros::cEmpresa, prArquivos);
    } else {
      std::vector<std::string> wRevisao;
      TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                                  ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wRevisao));
      f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
      FFachadas.emplace_back(f);
      f->FCodEmp = TCenarioLivros::cEmpresa;
      f->FTipoImportacaoAutomatica = tiaTrovo;
      f->FChamarTreeview = true;
      for (const std::string& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
      EXPECT_TRUE(f->IniciaProcesso());
      TPackagesUtil::RemoveTodasTelas();
    }
    std::vector<std::string> r;
    if (auto* i = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado()))
      for (const auto& m : i->GetInconsistenciasKVT()->Itens()) r.push_back(m.FMensagem);
    return r;
  }
};

TEST_P(ChaveMalFormadaNFe, EachMalformedKeyIsRefusedWithItsReasonAndTheSoundNoteIsStoredOnce) {
  const std::string wBoa = nfe::ChaveAcesso(nfe::cFornecedor, 61);
  std::vector<std::string> wTextos{Nota(61, wBoa)};
  std::vector<std::string> wRuins;
  for (const TChaveRuim& c : cChaves) {
    wRuins.push_back(c.Chave(Corpo(c.Numero)));
    wTextos.push_back(Nota(c.Numero, wRuins.back()));
  }
  const std::vector<std::string> wArquivos = EscreveArquivos(wTextos);
  const std::string E = std::to_string(TCenarioLivros::cEmpresa);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    std::vector<std::string> wMensagens;
    EXPECT_NO_THROW(wMensagens = Importa(wArquivos));
    for (size_t i = 0; i < wRuins.size(); ++i) {
      SCOPED_TRACE(cChaves[i].Nome);
      bool wRecusada = false;
      for (const std::string& m : wMensagens)
        wRecusada = wRecusada || (m.rfind("Nota não importada: a chave de acesso \"" + wRuins[i] + "\"", 0) == 0 &&
                                  m.find("não é válida") != std::string::npos);
      EXPECT_TRUE(wRecusada);
    }
    for (const std::string& m : wMensagens)
      for (const char* t : {"stoi", "stoll", "invalid_argument", "SQL"}) EXPECT_EQ(m.find(t), std::string::npos) << m;
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + E).AsInt64Def(), 1);
    EXPECT_EQ(Con()
                  .ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT H JOIN OKA_EMP_TMOVPROENT P ON (P.BDCODEMP = "
                            "H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE) WHERE H.BDCODEMP = " + E +
                            " AND H.BDCHAVENFE = '" + wBoa + "' AND H.BDNUMDOCINI = 61")
                  .AsInt64Def(),
              2);
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP").AsInt64Def(), 0);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

INSTANTIATE_TEST_SUITE_P(CadaCaminho, ChaveMalFormadaNFe, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "EmMemoria" : "Encenada"; });

}  // namespace ChaveMalFormadaNFeTest_
}  // namespace escrita
