// Process messages a user may switch off: who sees them, what a choice records and where the help
// goes (only to the host's opener, only a file under the help folder or an http(s) link).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uMSGPADRAOPROCESSODBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/AbreAjuda.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

// Opens nothing. The prefix records which of the two ways was taken, so a file handed over as a
// link would show up in the comparison.
class TAbridorAjudaGravado : public TAbridorAjuda {
public:
  std::vector<std::string> Abertos;
  void AbreArquivo(const std::string& p) override { Abertos.push_back("arquivo:" + p); }
  void AbreLink(const std::string& l) override { Abertos.push_back("link:" + l); }
};

class MensagemProcesso : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TAbridorAjudaGravado FAbridor;
  // The opener that was installed before the test, put back in TearDown.
  TAbridorAjuda* FAnterior = nullptr;
  fs::path FPasta;

  void SetUp() override {
    FBanco.Conexao().ExecSQL("CREATE TABLE TMSG_AVISO_USU (BDCHAVECONT INTEGER NOT NULL PRIMARY KEY, BDCODUSU INTEGER)");
    FAnterior = SetAbridorAjuda(&FAbridor);
    // The process number keeps the help folders of test programs running at the same time apart.
    FPasta = fs::temp_directory_path() / ("ajuda_msg_" + std::to_string(::getpid()));
    fs::create_directories(FPasta);
    std::ofstream(FPasta / "manual.pdf") << "x";
    // This file really exists beside the help folder, so a refusal to open it cannot be put down
    // to a missing file.
    std::ofstream(FPasta.parent_path() / "fora_ajuda.pdf") << "x";
    SetPastaAjuda(FPasta.string());
    DefineUsuarioSessao(5, "Ana");
  }
  // The opener and the help folder are global. The opener must be put back before FAbridor is
  // destroyed, or later code would call through a dangling pointer.
  void TearDown() override {
    SetAbridorAjuda(FAnterior);
    SetPastaAjuda("");
    fs::remove_all(FPasta);
    fs::remove(FPasta.parent_path() / "fora_ajuda.pdf");
  }
  // Each call uses a new manager, so what one call remembers for the next can only come from
  // outside it, such as the rows in the table.
  void Abre(int prBotoes, const std::string& prHelp = "", TTipoHelp prTipo = tcp_Link,
            const std::string& prTabela = "TMSG_AVISO_USU") {
    auto* m = TMSGPADRAOPROCESSOMGR::CreateMgr(FDono.get(), true);
    m->AbreMensagemProcesso("Atenção ao processo", prBotoes, prHelp, prTabela, prTipo);
    delete m;
  }
  // Lists "key:user" pairs in key order, as in "0:5,1:8". With no rows LIST gives NULL, which
  // AsStringDef turns into an empty text.
  std::string Usuarios() {
    return FBanco.Conexao()
        .ValorSQL("SELECT LIST(BDCHAVECONT || ':' || BDCODUSU) FROM (SELECT * FROM TMSG_AVISO_USU ORDER BY 1)")
        .AsStringDef();
  }
};

TEST_F(MensagemProcesso, NaoMostrarMaisGravaOUsuarioNumeradoDeZeroEOEvento) {
  // Two answers for five calls: one for user 5 and one for user 8. The other three calls must
  // raise no dialog.
  TRespondedorRoteiro r{mrIgnore, mrIgnore};
  TInstalaRespondedor i(r);
  Abre(2);
  ASSERT_EQ(r.Dialogos().size(), 1u);
  EXPECT_EQ(r.Dialogos()[0].FTipo, mtWarning);
  EXPECT_EQ(r.Dialogos()[0].FCaptions, (std::vector<std::string>{"Ok", "&Não mostrar mais"}));
  EXPECT_EQ(Usuarios(), "0:5");
  // The same user is not asked again, whatever the buttons.
  Abre(3);
  Abre(1);
  EXPECT_EQ(r.Dialogos().size(), 1u);
  DefineUsuarioSessao(8, "Bia");
  Abre(3);
  EXPECT_EQ(Usuarios(), "0:5,1:8");
  auto l = FBanco.Conexao().ConsultaSQL("SELECT BDCODUSU, BDTIPOLOG, BDTABELA, BDACAO FROM TLOGPROCESSO ORDER BY BDCODIGO");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1][0].AsInt64(), 8);
  EXPECT_EQ(l[1][1].AsInt64(), 4);
  EXPECT_EQ(l[1][2].AsString(), "TMSG_AVISO_USU");
  EXPECT_EQ(l[1][3].AsString(), "Atenção ao processo\r\rNão mostrar mais: Sim");
  // Every SQL manager borrowed along the way must have been given back.
  EXPECT_EQ(QtdSQLMgrEmprestados(), 0);
}

TEST_F(MensagemProcesso, MaisInformacoesNaoGravaEAbreSoAjudaPermitida) {
  // Five answers ask for more information and the sixth just confirms, one for each call. Two of
  // the five open something: the https link and the file inside the folder.
  TRespondedorRoteiro r{mrAll, mrAll, mrAll, mrAll, mrAll, mrOk};
  TInstalaRespondedor i(r);
  Abre(3, "https://ajuda.exemplo.com.br/processo?id=1");
  Abre(3, "manual.pdf", tcp_Aplicativo);
  // The path starts inside the help folder and climbs out through "..", so comparing the start of
  // the text would not be enough to refuse it.
  Abre(3, (FPasta / ".." / "fora_ajuda.pdf").string(), tcp_Aplicativo);
  Abre(3, "file:///etc/passwd");
  // An https start alone does not suffice: the blanks and the command after it make this link
  // refused.
  Abre(3, "https://x.com/a b; rm -rf ~");
  Abre(3);
  EXPECT_EQ(r.Dialogos().size(), 6u);
  EXPECT_EQ(r.Dialogos()[0].FCaptions, (std::vector<std::string>{"Ok", "&Mais informações", "&Não mostrar mais"}));
  EXPECT_EQ(FAbridor.Abertos, (std::vector<std::string>{"link:https://ajuda.exemplo.com.br/processo?id=1",
                                                         "arquivo:" + fs::canonical(FPasta / "manual.pdf").string()}));
  EXPECT_EQ(Usuarios(), "");
}

TEST_F(MensagemProcesso, BotoesForaDaFaixaETabelaDesconhecida) {
  TRespondedorRoteiro r;
  TInstalaRespondedor i(r);
  // Button sets run from 1 to 3. Outside that range no dialog appears, so the script needs no
  // answers.
  Abre(0);
  Abre(4);
  EXPECT_TRUE(r.Dialogos().empty());
  // TEMPRESAS is a table of the system but not one for these messages. It must raise an exception,
  // as must a valid name with a second statement attached.
  EXPECT_THROW(Abre(1, "", tcp_Link, "TEMPRESAS"), Exception);
  EXPECT_THROW(Abre(1, "", tcp_Link, "TMSG_AVISO_USU; DELETE FROM TEMPRESAS"), Exception);
}

}  // namespace
