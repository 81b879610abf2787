// The Simpliss text files through the two managers that store them: the layout's own manager
// (ISS layout code 17, which reads the files itself) and the manager of the layout named by the
// enumeration, which reads them through the layout's parser. Both stage the same entries; through
// the import front end the parser's entries are stored once, again unchanged, and not for a
// company the files do not name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../LeiautesTextoTeste.h"
#include "../NFSeDuplos.h"
#include "NFSeLeituraTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeSimplISSDBMgr.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {
namespace SimplissCaminhosNFSeTest_ {

class SimplissCaminhos : public ::testing::Test {
protected:
  TBancoTeste FBanco;
  void SetUp() override { PreparaBancoNFSe(FBanco.Conexao(), 4203907, 17); }
};

std::vector<std::string> Ordenados(std::vector<std::string> prLinhas) {
  std::sort(prLinhas.begin(), prLinhas.end());
  return prLinhas;
}

TEST_F(SimplissCaminhos, OwnManagerAndParserManagerStageTheSameEntries) {
  const std::string wEmitidas = ArquivoNFSe("simpliss-leitor", "emitida.txt");
  const std::string wTomadas = ArquivoNFSe("simpliss-leitor", "tomada.txt");
  TComponent wDono(nullptr);
  auto* a = TImportacaoNFSeSimplISSDBMgr::CreateMgr(&wDono);
  a->Inicializa();
  const TResultadoTexto p = ExecutaTexto(*a, wDono, {wEmitidas}, 17);
  EXPECT_EQ(p.Lancamentos, (std::vector<std::string>{"101|0|0|1000.00", "107|0|0|1234.56"}))
      << testing::PrintToString(p.Mensagens);
  // The parser's manager: the same provided notes, and the taken ones of the other file.
  auto* b = TImportacaoNFSeAutomaticoDBMgr::CreateMgr(&wDono, tnfse_Simpliss);
  ASSERT_NE(b->GetObjNFSeImport(), nullptr);
  b->Inicializa();
  const TResultadoTexto q = ExecutaTexto(*b, wDono, {wEmitidas}, 17);
  EXPECT_EQ(Ordenados(q.Lancamentos), Ordenados(p.Lancamentos)) << testing::PrintToString(q.Mensagens);
  auto* c = TImportacaoNFSeAutomaticoDBMgr::CreateMgr(&wDono, tnfse_Simpliss);
  c->Inicializa();
  const TResultadoTexto t = ExecutaTexto(*c, wDono, {wEmitidas, wTomadas}, 17);
  EXPECT_EQ(Ordenados(t.Lancamentos),
            (std::vector<std::string>{"101|0|0|1000.00", "102|1|0|300.00", "107|0|0|1234.56", "110|1|0|450.00"}))
      << testing::PrintToString(t.Mensagens);
  EXPECT_TRUE(t.Mensagens.empty()) << testing::PrintToString(t.Mensagens);
}

std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : c.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    r.push_back(w);
  }
  return r;
}

TEST_F(SimplissCaminhos, ParserEntriesStoredOnceTakenOrProvidedAndNotForAnotherCompany) {
  TConexaoBanco& c = FBanco.Conexao();
  // The company's layout code reaches the manager of the layout's parser.
  TClassRegistry::RegisterClass(TImportacaoNFSeSimplISSDBMgr::StaticClassName(), [](TComponent* prOwner) -> TComponent* {
    return TImportacaoNFSeAutomaticoDBMgr::CreateMgr(prOwner, tnfse_Simpliss);
  });
  const std::string wPasta = FBanco.Arquivo() + ".simpliss";
  std::filesystem::create_directories(wPasta);
  std::vector<std::string> wArquivos;
  for (const char* n : {"emitida.txt", "tomada.txt"}) {
    wArquivos.push_back(wPasta + "/" + n);
    WriteFileBytes(wArquivos.back(), ReadFileBytes(ArquivoNFSe("simpliss-leitor", n)));
  }
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  std::vector<std::string> wRetidas;
  TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
  // Number, kind (1 taken), value, the participant's document and the items.
  const std::vector<std::string> wEsperado{"101|0|1000|12345678000195|1", "102|1|300|11444777000161|1",
                                           "107|0|1234,56|12345678000195|1", "110|1|450|12345678000195|1"};
  for (int wVez = 0; wVez < 3; ++wVez) {
    SCOPED_TRACE(wVez);
    TComponent wDono(nullptr);
    auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, false, true, 0);
    i->FCodEmp = wVez < 2 ? 1 : 2;
    i->SetDataIni(EncodeDate(2024, 3, 1));
    i->SetDataFim(EncodeDate(2024, 3, 31));
    for (const std::string& a : wArquivos) i->FDiretorioArquivos.push_back({a, nullptr, 0});
    ASSERT_NO_THROW(i->IniciaProcesso());
    EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
    // No findings the first time; then the notes already stored, and for company 2 the notes that
    // do not name it.
    if (wVez == 0) {
      EXPECT_TRUE(wRoteiro.ListasMostradas().empty()) << wRoteiro.ListasMostradas().front();
    } else {
      ASSERT_EQ(wRoteiro.ListasMostradas().size(), static_cast<size_t>(wVez));
      EXPECT_NE(wRoteiro.ListasMostradas().back().find(wVez == 1 ? "já lançada" : "não pertence"), std::string::npos)
          << wRoteiro.ListasMostradas().back();
    }
    std::vector<std::string> w;
    for (const std::string& l :
         Linhas(c, "select s.BDNUMDOCINI, s.BDTIPLAN, s.BDVALORNOTA, t.BDCGCTER, (select count(*) from "
                   "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from OKA_EMP_TMOVSER s "
                   "join TTERCEIRO t on t.BDCODTER = s.BDCODTER where s.BDCODEMP = 1 order by s.BDNUMDOCINI")) {
      std::vector<std::string> f = TString_KVT::Split(l, '|');
      f[3] = SoNumeros(f[3]);
      std::string x;
      for (size_t k = 0; k < f.size(); ++k) x += (k ? "|" : "") + f[k];
      w.push_back(x);
    }
    EXPECT_EQ(w, wEsperado);
    EXPECT_EQ(Linhas(c, "select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 2"), std::vector<std::string>{"0"});
    // The company is never its own participant.
    EXPECT_EQ(Linhas(c, "select count(*) from TTERCEIRO where BDCGCTER in ('11222333000181', '11.222.333/0001-81')"),
              std::vector<std::string>{"0"});
    EXPECT_TRUE(LivrosConferem(c));
    const auto o = OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
  TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
  RegistraGerentesLeiauteNFSe();
  std::filesystem::remove_all(wPasta);
}

}  // namespace SimplissCaminhosNFSeTest_
}  // namespace escrita::teste
