// The layouts' fixtures through the NFS-e import as a user runs it: the company's city chooses the
// layout, the run is confirmed through the review, and again, then for another company the files
// do not name; one service entry per note, taken or provided as the note says, with the other party
// as participant, nothing for the other company; the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../NFSeDuplos.h"
#include "NFSeLeituraTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace LeiautesNFSeCaminhosTest_ {

struct TCaso {
  const char* Pasta;
  int Codigo;  // ISS layout code of the company's city
  int IBGE;
  const char* Gerente;
  const char* Leitor;
};
const TCaso cCasos[] = {
    {"nfsebrasil", 33, 4106902, "TImportacaoNFSeBrasilDBMgr", "TObjNFSEImport_NFSeBrasil"},
    {"nfsegiap", 34, 4106902, "TImportacaoNFSeGiapDBMgr", "TObjNFSeImport_NFSeGiap"},
    {"ariss", 36, 4106902, "TImportacaoNFSeARISSDBMgr", "TObjNFSeImport_ARISS"},
    {"4rsistemas", 20, 4106902, "TImportacaoNFSe4RSistemasDBMgr", "TObjNFSeImport_4RSistemas"},
};

std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : c.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    r.push_back(w);
  }
  return r;
}

TEST(NFSeLeiautesCaminhos, EachLayoutsNotesOnceTakenOrProvidedWithTheOtherPartyAndAgainUnchanged) {
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Pasta);
    TBancoTeste wBanco;
    TConexaoBanco& c = wBanco.Conexao();
    PreparaBancoNFSe(c, k.IBGE, k.Codigo);
    // The layout's own manager, as the dispatcher creates it for the code.
    ASSERT_TRUE(TClassRegistry::IsRegistered(k.Gerente)) << k.Gerente;
    // The folder of the layout's two fixtures: the company provides in one and takes in the other.
    const std::string wPasta = wBanco.Arquivo() + ".nfse";
    std::filesystem::create_directories(wPasta);
    std::vector<std::string> wArquivos, wCopias;
    for (const auto& e : std::filesystem::directory_iterator(ArquivoNFSe(k.Pasta, "")))
      if (e.path().filename().string().rfind("emitida", 0) == 0 || e.path().filename().string().rfind("tomada", 0) == 0) {
        WriteFileBytes(wPasta + "/" + e.path().filename().string(), ReadFileBytes(e.path().string()));
        wCopias.push_back(wPasta + "/" + e.path().filename().string());
        wArquivos.push_back(e.path().string());
      }
    // What the layout's parser reads for the company: number, side (1 taken) and the other party.
    TLeituraNFSe r;
    LeNFSe(r, k.Leitor, wArquivos);
    std::vector<std::string> wEsperado;
    for (int i = 0; i < r.Notas.Count(); ++i) {
      const TNF_SERV& n = r.Notas.Item(i);
      const bool wTomada = SoNumeros(n.wIdCliente) == cCNPJEmpresaNFSe;
      wEsperado.push_back(n.wNrDocInicial + "|" + (wTomada ? "1" : "0") + "|" +
                          SoNumeros(wTomada ? n.wFornecedor : n.wIdCliente));
    }
    std::sort(wEsperado.begin(), wEsperado.end());
    ASSERT_GE(wEsperado.size(), 2u);

    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    std::vector<std::string> wRetidas;
    TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
    std::vector<std::string> wAntes;
    // Company 1 twice, then company 2, which the files do not name.
    for (int wVez = 0; wVez < 3; ++wVez) {
      TComponent wDono(nullptr);
      auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, false, true, 0);
      i->FCodEmp = wVez < 2 ? 1 : 2;
      i->SetDataIni(EncodeDate(2024, 3, 1));
      i->SetDataFim(EncodeDate(2024, 3, 31));
      i->FDiretorioArquivos.clear();
      for (const std::string& a : wCopias) i->FDiretorioArquivos.push_back({a, nullptr, 0});
      try {
        i->IniciaProcesso();
      } catch (const std::exception& e) {
        ADD_FAILURE() << k.Pasta << ": " << e.what();
        break;
      }
      EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
      // The later runs find nothing new to stage.
      for (const auto& dd : wRoteiro.Dialogos())
        if (wVez == 0 || dd.FMensagem != "Não há dados a serem importados!") ADD_FAILURE() << dd.FMensagem;
      // The first run shows no findings; the second shows the notes the company already has, and
      // the other company's run the notes that do not name it, nothing being left to confirm.
      if (wVez == 0) {
        EXPECT_TRUE(wRoteiro.ListasMostradas().empty());
      } else {
        ASSERT_EQ(wRoteiro.ListasMostradas().size(), static_cast<size_t>(wVez));
        EXPECT_NE(wRoteiro.ListasMostradas().back().find(wVez == 1 ? "já lançada" : "não pertence"), std::string::npos)
            << wRoteiro.ListasMostradas().back();
      }
      EXPECT_TRUE(LivrosConferem(c));
      const auto o = OrfaosDocumentos(c);
      EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
      std::vector<std::string> w;
      for (const std::string& l : Linhas(c, "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER from OKA_EMP_TMOVSER s "
                                            "join TTERCEIRO t on t.BDCODTER = s.BDCODTER where s.BDCODEMP = 1")) {
        const size_t p = l.rfind('|');
        w.push_back(l.substr(0, p + 1) + SoNumeros(l.substr(p + 1)));
      }
      std::sort(w.begin(), w.end());
      EXPECT_EQ(w, wEsperado);
      EXPECT_EQ(Linhas(c, "select count(*) from OKA_EMP_TMOVSERITENS where BDCODEMP = 1"),
                std::vector<std::string>{std::to_string(wEsperado.size())});
      if (wVez > 0) {
        EXPECT_EQ(w, wAntes);
      }
      EXPECT_EQ(Linhas(c, "select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 2"), std::vector<std::string>{"0"});
      wAntes = w;
    }
    TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
    std::filesystem::remove_all(wPasta);
  }
}

}  // namespace LeiautesNFSeCaminhosTest_
