#pragma once
// What the there-and-back tests of the EFD ICMS/IPI file share: a company's exported file rewritten
// as another company's (its CNPJ in the 0000 line), and the SPED import of it as the host runs it
// (attended, every option on, the key check of the file before its import, the review confirmed
// without a screen, the first coupon of a new machine answered by the prompt screen's stand-in),
// built on the SPED import tests' run fixture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/EstruturaEfd.h"

namespace escrita {
namespace teste {

// The lines of a file (an exported one, of another company) as the company's: its CNPJ in the 0000 line.
inline std::vector<std::string> LinhasComoDaEmpresa(TConexaoBanco& prConexao, const std::string& prArquivo,
                                                    int prEmpresa) {
  const std::string wCNPJ = TiraTodosSinais(
      prConexao.ValorSQL("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = " + std::to_string(prEmpresa)).AsStringDef());
  std::vector<std::string> wLinhas;
  for (std::string l : LinhasEfd(prArquivo)) {
    if (l.rfind("|0000|", 0) == 0) {
      std::vector<std::string> c(1);
      for (char ch : l)
        if (ch == '|')
          c.emplace_back();
        else
          c.back() += ch;
      if (c.size() > 7) c[7] = wCNPJ;
      l.clear();
      for (size_t i = 0; i < c.size(); ++i) l += (i ? "|" : "") + c[i];
    }
    wLinhas.push_back(l);
  }
  return wLinhas;
}

class TImportacaoSpedIdaVolta {
public:
  explicit TImportacaoSpedIdaVolta(TConexaoBanco& prConexao) : FConexao(prConexao) {
    TPackagesUtil::RegistraTela(cTelaCupom, [this](const TPedidoTela& p) {
      auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos.at(0).FObjeto);
      h->SetNumCupIni(FPrimeiroCupom);
      h->SetRetorno(true);
    });
  }
  ~TImportacaoSpedIdaVolta() { TPackagesUtil::RemoveTela(cTelaCupom); }
  TImportacaoSpedIdaVolta(const TImportacaoSpedIdaVolta&) = delete;
  TImportacaoSpedIdaVolta& operator=(const TImportacaoSpedIdaVolta&) = delete;

  // The machine kind the import's options give a new cash-register machine (empty: the option's default).
  std::string TipoMaquina;
  int FPrimeiroCupom = 1;
  // Lines the review held back in the last run.
  std::vector<std::string> FRetidas;

  // The lines of a file of another company as that company's: its CNPJ in the 0000 line.
  std::string ComoDaEmpresa(const std::string& prArquivo, int prEmpresa) {
    return FArquivos.Grava(LinhasComoDaEmpresa(FConexao, prArquivo, prEmpresa));
  }

  // An attended run of the period with every option on; the review confirms without a screen and
  // holds nothing back. The run's messages are returned.
  std::vector<std::string> Importa(int prEmpresa, const std::string& prArquivo, TDateTime prIni, TDateTime prFim) {
    TComponent wDono(nullptr);
    std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
    TEdit wTipo(nullptr);
    wTipo.SetText(TipoMaquina);
    FRetidas.clear();
    std::vector<std::string> wMensagens;
    {
      auto w = ImportadorSpedTeste(&wDono, prEmpresa, prIni, prFim, prArquivo, wCaixas);
      if (!TipoMaquina.empty()) w->SetEditTIPOMAQMRC(&wTipo);
      // As the host runs it: the keys of the file already stored first, then the import.
      w->ExecutaVerificandoChaves();
      wMensagens = w->GetInconsistenciasKVT()->LinhasExibicao();
    }
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    return wMensagens;
  }

private:
  static constexpr const char* cTelaCupom = "TfrDadosInicializacaoMRC";
  TConexaoBanco& FConexao;
  TArquivosSpedTeste FArquivos{"sped-ida-volta"};
  TRevisaoSpedSemTela FRevisao{&FRetidas};
};

}  // namespace teste
}  // namespace escrita
