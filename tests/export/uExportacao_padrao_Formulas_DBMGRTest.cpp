// The company-by-month driver of the formula declarations, with hooks that record their calls: the
// months of each company cut at the edits' dates, the empty selection, a cancel in the middle, a
// failure naming its company and ending the run, the closing messages by the files counted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/uExportacao_padrao_Formulas_DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uExportacao_padrao_Formulas_DBMGRTest_ {

struct TDialogosGravados : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  std::vector<TMsgDlgType> Tipos;
  int Listas = 0;
  TRespondedorDialogo* FAnterior;
  TDialogosGravados() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosGravados() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    Tipos.push_back(d.FTipo);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override { ++Listas; }
};

// A declaration whose hooks write down what they were called with.
class TExportacaoGravadora : public TExportacao_padrao_Formulas_DBMGR {
public:
  using TExportacao_padrao_Formulas_DBMGR::TExportacao_padrao_Formulas_DBMGR;
  std::vector<std::string> Chamadas;
  int CancelaEm = 0;      // company whose second month cancels
  int FalhaEm = 0;        // company whose first month raises
  bool Arquivos = false;  // each month counts a file
  bool Relatorio = false;

protected:
  bool GetMessage() override { return true; }
  void SetDadosIniciais() override { Chamadas.push_back("inicio"); }
  void SetDadosPorEmpresa() override { Chamadas.push_back("empresa " + IntToStr(FEmpAtu)); }
  void SetExportaEmpresaReferenciaAtual() override {
    Chamadas.push_back(IntToStr(FEmpAtu) + " " + DateToStr(FDataIni) + "-" + DateToStr(FDataFim));
    if (FEmpAtu == FalhaEm) throw Exception("tabela indisponível");
    if (Arquivos) RegistraArquivo("arquivo " + Chamadas.back());
    if (FEmpAtu == CancelaEm && FDataIni.IsEmpty() == false && MonthOf(FDataIni) == 2) StatusProgresso()->Cancela();
  }
  void ExecutaDepois() override { Chamadas.push_back("depois"); }
};

class ExportacaoFormulas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FTela{nullptr};
  TExportacaoGravadora* D = TDAOFactory::CriaDAO<TExportacaoGravadora>(&FTela, "dmKVTConsulta", "tbTEmpresas",
                                                                      "TEMPRESAS", 0, tpTable, "");
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(&FTela);
  TEdit_Date_Padrao_KVT* FIni = new TEdit_Date_Padrao_KVT(&FTela);
  TEdit_Date_Padrao_KVT* FFim = new TEdit_Date_Padrao_KVT(&FTela);
  TInconsistencias_KVT* FLista = new TInconsistencias_KVT(&FTela);
  TDialogosGravados FDialogos;
  void SetUp() override {
    for (const char* s : {"insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (11, 'Alfa Comércio de Peças e Acessórios "
                          "Automotivos Ltda')",
                          "insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (12, 'Beta Serviços')",
                          "insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (13, 'Gama Indústria')"})
      FBanco.Conexao().ExecSQL(s);
    FEmp->SetMultiplaSelecao(true);
    D->SetCodEmp(FEmp);
    D->SetDataIni(FIni);
    D->SetDataFim(FFim);
    D->SetInconsistencia(FLista);
  }
  void Roda(std::vector<int> prEmpresas, const char* prIni, const char* prFim) {
    FEmp->SetSelecionados(std::move(prEmpresas));
    FIni->SetText(prIni);
    FFim->SetText(prFim);
    D->Execute();
  }
};

TEST_F(ExportacaoFormulas, MesesDeCadaEmpresaCortadosNasDatasDaTela) {
  FLista->Add_Erro("de uma execução anterior");
  Roda({12, 11}, "15/01/2024", "10/03/2024");
  EXPECT_EQ(D->Chamadas,
            (std::vector<std::string>{"inicio", "empresa 11", "11 15/01/2024-31/01/2024", "11 01/02/2024-29/02/2024",
                                      "11 01/03/2024-10/03/2024", "empresa 12", "12 15/01/2024-31/01/2024",
                                      "12 01/02/2024-29/02/2024", "12 01/03/2024-10/03/2024", "depois"}));
  EXPECT_EQ(FLista->Count(), 0);
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Arquivo vazio!"});
  EXPECT_EQ(FDialogos.Listas, 0);  // an empty list is not shown
}

TEST_F(ExportacaoFormulas, SelecaoVaziaSoPreparaEConclui) {
  Roda({}, "01/03/2024", "31/03/2024");
  EXPECT_EQ(D->Chamadas, (std::vector<std::string>{"inicio", "depois"}));
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Arquivo vazio!"});
}

TEST_F(ExportacaoFormulas, CancelarNoSegundoMesParaAliEExecutaDepois) {
  D->CancelaEm = 11;
  Roda({11, 12}, "01/01/2024", "31/03/2024");
  EXPECT_EQ(D->Chamadas, (std::vector<std::string>{"inicio", "empresa 11", "11 01/01/2024-31/01/2024",
                                                   "11 01/02/2024-29/02/2024", "depois"}));
}

TEST_F(ExportacaoFormulas, FalhaDeUmaEmpresaNomeiaEEncerra) {
  D->FalhaEm = 12;
  D->Arquivos = true;
  Roda({11, 12, 13}, "01/03/2024", "31/03/2024");
  EXPECT_EQ(D->Chamadas,
            (std::vector<std::string>{"inicio", "empresa 11", "11 01/03/2024-31/03/2024", "empresa 12",
                                      "12 01/03/2024-31/03/2024"}));
  ASSERT_EQ(FDialogos.Mensagens.size(), 1u);
  EXPECT_EQ(FDialogos.Mensagens[0],
            "Ocorreu um erro ao exportar o arquivo da empresa 12 - Beta Serviços!\rErro: tabela indisponível");
  EXPECT_EQ(D->GetFalha(), FDialogos.Mensagens[0]);
}

TEST_F(ExportacaoFormulas, ArquivosContadosNaExecucaoInteira) {
  D->Arquivos = true;
  Roda({13}, "01/02/2024", "31/03/2024");
  EXPECT_EQ(D->GetQtdArquivos(), 2);
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Arquivo(s) exportado(s) com sucesso!"});
  // A start after the end calls no month.
  D->Chamadas.clear();
  FDialogos.Mensagens.clear();
  Roda({13}, "01/04/2024", "31/03/2024");
  EXPECT_EQ(D->Chamadas, (std::vector<std::string>{"inicio", "empresa 13", "depois"}));
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Arquivo vazio!"});
}

}  // namespace uExportacao_padrao_Formulas_DBMGRTest_
}  // namespace escrita
