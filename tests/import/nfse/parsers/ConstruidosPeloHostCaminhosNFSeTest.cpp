// The readers a host constructs, handed to the layout manager of the company's city as such a host
// would, through the NFS-e import confirmed by its review, twice, then for another company: one
// service entry per note read (the records of one note's activities add up in it), taken or
// provided as the note says, with the other party as its participant and the note's value; nothing
// again; nothing for the other company; the ledger and orphan checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../NFSeDuplos.h"
#include "NFSeLeituraDireta.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/parsers/uObjNFSeImport_ISISSCosmopolisGenerativa.h"
#include "import/nfse/parsers/uObjNFSeImport_NFSeBrasilFloripaXMLX.h"
#include "import/nfse/parsers/uObjNFSeImport_Tinus.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace ConstruidosPeloHostCaminhosNFSeTest_ {

using TFabrica = std::function<TObjNFSeImport*(TComponent*)>;

// The layout's manager with the reader a host constructed.
class TGerenteHostTeste : public TImportacaoNFSeMGR {
  KVT_CLASS(TGerenteHostTeste, TImportacaoNFSeMGR)

public:
  TGerenteHostTeste(TComponent* prOwner, TFabrica prFabrica) : TImportacaoNFSeMGR(prOwner), FFabrica(std::move(prFabrica)) {}
  bool Inicializa() override {
    TImportacaoNFSeMGR::Inicializa();
    if (!GetObjNFSeImport()) SetObjNFSeImport(FFabrica(this));
    return true;
  }

private:
  TFabrica FFabrica;
};

struct TCaso {
  const char* Nome;
  TFabrica Fabrica;
  const char* Pasta;
  const char* Arquivo;
  // The file names the company: another company's run takes nothing from it. ISISS and Generativa
  // lines carry no provider document (every note is the running company's own), so they have no
  // such run here.
  bool NomeiaEmpresa = true;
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

std::string Texto(const Variant& v) { return v.IsNull() ? std::string("-") : v.AsString(); }

TEST(NFSeHostCaminhos, EachReadersNotesOnceWithTheirSideAndParticipantAndNothingForAnotherCompany) {
  constexpr const char* cGerente = "TImportacaoNFSeBrasilDBMgr";  // the manager of code 33
  const TCaso cCasos[] = {
      {"NFS-e Brasil", [](TComponent* d) { return new TObjNFSEImport_NFSeBrasil_XMLX(d); }, "nfsebrasil_xmlx",
       "notas.xml"},
      {"Florianópolis", [](TComponent* d) { return new TObjNFSEImport_Floripa_XMLX(d); }, "florianopolis_xmlx",
       "estruturada.xml"},
      {"Cosmópolis", [](TComponent* d) { return new TObjNFSEImport_Cosmopolis(d); }, "cosmopolis", "notas.xml"},
      {"Tinus",
       [](TComponent* d) {
         auto* p = new TObjNFSETinus(d);
         p->SetFormatoImp(tfTXT);
         return p;
       },
       "tinus", "notas.txt"},
      {"ISISS", [](TComponent* d) { return new TObjNFSEImport_ISISS(d); }, "isiss", "notas.txt", false},
      {"Generativa", [](TComponent* d) { return new TObjNFSEImport_Generativa(d); }, "generativa", "notas.txt", false},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    TBancoTeste wBanco;
    TConexaoBanco& c = wBanco.Conexao();
    PreparaBancoNFSe(c, 4106902, 33);
    TClassRegistry::RegisterClass(cGerente, [f = k.Fabrica](TComponent* prOwner) -> TComponent* {
      return new TGerenteHostTeste(prOwner, f);
    });
    const std::string wCopia = wBanco.Arquivo() + "." + k.Arquivo;
    WriteFileBytes(wCopia, ReadFileBytes(ArquivoNFSe(k.Pasta, k.Arquivo)));
    // What the reader gives the company: number, side (1 taken), the other party's digits and the
    // note's value (the records of one note, one per activity, add up in its entry).
    TComponent wLeitor(nullptr);
    TLeituraHost r;
    TObjNFSeImport* wParser = k.Fabrica(&wLeitor);
    wParser->FCliDiversosCNPJ = "12345678000190";  // the run's participant of diverse clients
    r.Le(*wParser, {wCopia});
    std::map<std::string, Currency> wPorNota;
    for (int i = 0; i < r.Notas.Count(); ++i) {
      const TNF_SERV& n = r.Notas.Item(i);
      const bool wTomada = SoNumeros(n.wIdCliente) == cCNPJEmpresaNFSe;
      wPorNota[Trim(n.wNrDocInicial) + "|" + (wTomada ? "1" : "0") + "|" + SoNumeros(wTomada ? n.wFornecedor : n.wIdCliente)] +=
          n.wVlrContabil;
    }
    std::vector<std::string> wEsperado;
    for (const auto& [k2, v] : wPorNota) wEsperado.push_back(k2 + "|" + v.ToFixed(2, '.'));
    ASSERT_GE(wEsperado.size(), 2u);

    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    std::vector<std::string> wRetidas;
    TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
    std::vector<std::string> wAntes;
    for (int wVez = 0; wVez < (k.NomeiaEmpresa ? 3 : 2); ++wVez) {
      TComponent wDono(nullptr);
      auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, false, true, 0);
      i->FCodEmp = wVez < 2 ? 1 : 2;
      i->SetDataIni(EncodeDate(2024, 3, 1));
      i->SetDataFim(EncodeDate(2024, 3, 31));
      i->FDiretorioArquivos = {{wCopia, nullptr, 0}};
      try {
        i->IniciaProcesso();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        break;
      }
      for (const std::string& w : wRetidas) ADD_FAILURE() << w;
      wRetidas.clear();
      EXPECT_TRUE(LivrosConferem(c));
      const auto o = OrfaosDocumentos(c);
      EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
      std::vector<std::string> w;
      for (const auto& l : c.ConsultaSQL("select trim(s.BDNUMDOCINI), s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA from "
                                         "OKA_EMP_TMOVSER s join TTERCEIRO t on t.BDCODTER = s.BDCODTER where "
                                         "s.BDCODEMP = 1"))
        w.push_back(Texto(l[0]) + "|" + Texto(l[1]) + "|" + SoNumeros(Texto(l[2])) + "|" +
                    (l[3].IsNull() ? std::string("-") : l[3].AsCurrency().ToFixed(2, '.')));
      std::sort(w.begin(), w.end());
      EXPECT_EQ(w, wEsperado) << "vez " << wVez;
      EXPECT_EQ(Linhas(c, "select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1"),
                std::vector<std::string>{std::to_string(wEsperado.size())});
      if (wVez > 0) {
        EXPECT_EQ(w, wAntes);
      }
      EXPECT_EQ(Linhas(c, "select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 2"), std::vector<std::string>{"0"});
      wAntes = w;
    }
    TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
    TClassRegistry::UnRegisterClass(cGerente);
    std::remove(wCopia.c_str());
  }
  RegistraGerentesLeiauteNFSe();
}

}  // namespace ConstruidosPeloHostCaminhosNFSeTest_
