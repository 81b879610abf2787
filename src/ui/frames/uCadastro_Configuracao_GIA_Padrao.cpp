#include "ui/frames/uCadastro_Configuracao_GIA_Padrao.h"

#include <charconv>
#include <filesystem>
#include <memory>

#include "assessment/config/uConfiguracaoQuadrosPadraoMGR.h"
#include "core/uUtil_YK.h"
#include "core/uYKTypes.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Classificacao_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "platform/enlace/servidor/SessaoUsuario.h"

namespace escrita {

namespace uCadastro_Configuracao_GIA_Padrao_ {

TLabel* RotuloGIA(TWinControl* prTela, const char* prNome, const char* prCaption) {
  auto* w = CriaControle<TLabel>(prTela, prNome);
  w->SetCaption(prCaption);
  return w;
}

// The screens the host creates by class name while the module is loaded.
struct TRegistroClasses_ConfiguracaoGIA {
  TRegistroClasses_ConfiguracaoGIA() {
    TClassRegistry::RegisterClass(TfrCadastro_Configuracao_GIA_Padrao::StaticClassName(),
                                  [](TComponent* prOwner) -> TComponent* {
                                    return CreateForm<TfrCadastro_Configuracao_GIA_Padrao>(prOwner);
                                  });
    TClassRegistry::RegisterClass(TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::StaticClassName(),
                                  [](TComponent* prOwner) -> TComponent* {
                                    return CreateForm<TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao>(prOwner);
                                  });
  }
  ~TRegistroClasses_ConfiguracaoGIA() {
    TClassRegistry::UnRegisterClass(TfrCadastro_Configuracao_GIA_Padrao::StaticClassName());
    TClassRegistry::UnRegisterClass(TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::StaticClassName());
  }
};
const TRegistroClasses_ConfiguracaoGIA gRegistroClasses_ConfiguracaoGIA;

// A column of an exported table and its database type.
struct TColunaExportada {
  std::string Nome;
  int Tipo = 0;
};

bool TipoTexto(int prTipo) {
  // DATE, TIME, CHAR, TIMESTAMP, VARCHAR, CSTRING, BLOB
  return prTipo == 12 || prTipo == 13 || prTipo == 14 || prTipo == 35 || prTipo == 37 || prTipo == 40 ||
         prTipo == 261;
}

// A number as SQL reads it, whatever the workstation's settings: a point before the decimals.
std::string NumeroSQL(const Variant& prValor) {
  switch (prValor.VarType()) {
    case TVarType::Integer: return std::to_string(prValor.AsInt64());
    case TVarType::Currency: return prValor.AsCurrency().ToString('.');
    case TVarType::Float: {
      char wBuf[64];
      const auto r = std::to_chars(wBuf, wBuf + sizeof wBuf, prValor.AsFloat());
      return std::string(wBuf, r.ptr);
    }
    case TVarType::Boolean: return prValor.AsBoolean() ? "1" : "0";
    default: return Trim(prValor.AsString());
  }
}

// A value of column type prTipo as a literal of the script: null, a quoted text (dates in ISO form,
// which the database reads the same everywhere) or a number.
std::string ValorSQL(TField& prCampo, int prTipo) {
  if (prCampo.IsNull()) return "null";
  switch (prTipo) {
    case 12: return QuotedStr(FormatDateTime("yyyy-mm-dd", prCampo.AsDateTime()));
    case 13: return QuotedStr(FormatDateTime("hh:nn:ss", prCampo.AsDateTime()));
    case 35: return QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn:ss", prCampo.AsDateTime()));
    default: break;
  }
  if (TipoTexto(prTipo)) return QuotedStr(Trim(prCampo.AsString()));
  return NumeroSQL(prCampo.AsVariant());
}

// One "update or insert" line per row of prTabela (as the program names it) meeting prWhere.
void ExportaTabela(TStringList& prLinhas, const std::string& prTabela, const std::string& prWhere) {
  std::unique_ptr<TDAOFactory> wDao(
      TDAOFactory::Create(nullptr, "dmYKConsulta", "tbExportaConfiguracao", prTabela, 0, tpTable, ""));
  TTextoSQL wColunas(
      "select trim(RF.RDB$FIELD_NAME) as NOME, F.RDB$FIELD_TYPE as TIPO from RDB$RELATION_FIELDS RF join RDB$FIELDS F "
      "on (F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE) where RF.RDB$RELATION_NAME = ");
  wColunas.Literal(NomeFisico(UpperCase(prTabela)));
  wColunas << " order by RF.RDB$FIELD_POSITION";
  wDao->CommandText(wColunas.Texto());
  std::vector<TColunaExportada> wCols;
  for (wDao->First(); !wDao->Eof(); wDao->Next())
    wCols.push_back({Trim(wDao->FieldByName("NOME").AsString()), wDao->FieldByName("TIPO").AsInteger()});
  if (wCols.empty()) return;

  std::string wLista;
  TTextoSQL wSelect("select ");
  for (size_t i = 0; i < wCols.size(); ++i) {
    if (i) {
      wLista += ", ";
      wSelect << ", ";
    }
    wLista += wCols[i].Nome;
    wSelect.Identificador(wCols[i].Nome);
  }
  wSelect << " from ";
  wSelect.Identificador(prTabela);
  wDao->CommandText(std::string(wSelect.Texto()) + prWhere);
  for (wDao->First(); !wDao->Eof(); wDao->Next()) {
    std::string wValores;
    for (size_t i = 0; i < wCols.size(); ++i) {
      if (i) wValores += ", ";
      wValores += ValorSQL(wDao->Fields(static_cast<int>(i)), wCols[i].Tipo);
    }
    prLinhas.Add("update or insert into " + prTabela + " (" + wLista + ") values (" + wValores + ");");
  }
}

}  // namespace uCadastro_Configuracao_GIA_Padrao_

// ---- quadro listings ---------------------------------------------------------------------------

TfrConsultaConfiguracaoQuadroPadrao::~TfrConsultaConfiguracaoQuadroPadrao() {
  SetConfiguracaoQuadrosPadraoDBMGR(nullptr);
}

void TfrConsultaConfiguracaoQuadroPadrao::SetConfiguracaoQuadrosPadraoDBMGR(TConfiguracaoQuadrosPadraoMGR* prDao) {
  if (prDao == FConfiguracaoQuadrosPadraoDBMGR) return;
  TDAOFactory* wAnterior = FConfiguracaoQuadrosPadraoDBMGR;
  FConfiguracaoQuadrosPadraoDBMGR = prDao;
  delete wAnterior;
}

void TfrConsultaConfiguracaoQuadroPadrao::FormCreate(TComponent* prSender) {
  TfrConsulta_Padrao_KVT::FormCreate(prSender);
  if (FConfiguracaoQuadrosPadraoDBMGR) FConfiguracaoQuadrosPadraoDBMGR->GetSelectConsulta();
}

void TfrConsultaConfiguracaoQuadroPadrao::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrConsulta_Padrao_KVT::FormClose(prSender, prAction);
  SetConfiguracaoQuadrosPadraoDBMGR(nullptr);
}

bool TfrConsultaConfiguracaoQuadroPadrao::ColunaDescricao(const std::string& prCampo) {
  return FConfiguracaoQuadrosPadraoDBMGR &&
         SameText(prCampo, "BDDESCQ" + FConfiguracaoQuadrosPadraoDBMGR->GetCodigoDeclaracao());
}

std::string TfrConsultaConfiguracaoQuadroPadrao::GetTextoCelula(TDAOFactory& prDao, const std::string& prCampo) {
  if (SameText(prCampo, "BDTIPO")) {
    TField& wTipo = prDao.FieldByName("BDTIPO");
    return TPreencheCombosYK::GetDescTipoQuadro(wTipo.IsNull() ? -1 : static_cast<int16_t>(wTipo.AsInteger()));
  }
  std::string wTexto = TfrConsulta_Padrao_KVT::GetTextoCelula(prDao, prCampo);
  if (ColunaDescricao(prCampo)) {
    const int wTipo = prDao.CampoInteiro("BDTIPO");
    if (wTipo > 0) wTexto.insert(0, static_cast<size_t>(wTipo), ' ');
  }
  return wTexto;
}

TColor TfrConsultaConfiguracaoQuadroPadrao::GetCorFonteLinha(TDAOFactory& prDao, bool prSelecionada) {
  if (!prSelecionada && prDao.CampoInteiro("BDTIPO") == 1) return clBlue;
  return TfrConsulta_Padrao_KVT::GetCorFonteLinha(prDao, prSelecionada);
}

TfrConsultaConfiguracaoQuadroPadraoUF::~TfrConsultaConfiguracaoQuadroPadraoUF() {
  SetOKA_ESTADOS_TCONFGIAQPADRAODBMGR(nullptr, 0);
}

void TfrConsultaConfiguracaoQuadroPadraoUF::SetOKA_ESTADOS_TCONFGIAQPADRAODBMGR(TOKA_ESTADOS_TCONFGIAQPADRAOMGR* prDao,
                                                                               int prUFGia) {
  FUFGia = prUFGia;
  if (prDao == FOKA_ESTADOS_TCONFGIAQPADRAODBMGR) return;
  TDAOFactory* wAnterior = FOKA_ESTADOS_TCONFGIAQPADRAODBMGR;
  FOKA_ESTADOS_TCONFGIAQPADRAODBMGR = prDao;
  delete wAnterior;
}

void TfrConsultaConfiguracaoQuadroPadraoUF::FormCreate(TComponent* prSender) {
  TfrConsulta_Padrao_KVT::FormCreate(prSender);
  if (FOKA_ESTADOS_TCONFGIAQPADRAODBMGR) FOKA_ESTADOS_TCONFGIAQPADRAODBMGR->GetSelectConsulta(FUFGia);
}

void TfrConsultaConfiguracaoQuadroPadraoUF::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrConsultaConfiguracaoQuadroPadrao::FormClose(prSender, prAction);
  SetOKA_ESTADOS_TCONFGIAQPADRAODBMGR(nullptr, FUFGia);
}

bool TfrConsultaConfiguracaoQuadroPadraoUF::ColunaDescricao(const std::string& prCampo) {
  return SameText(prCampo, "BDDESCQUADRO") || SameText(prCampo, "BDDESCQDIME");
}

// ---- quadro registration ----------------------------------------------------------------------

TfrCadConfiguracaoQuadroPadrao::TfrCadConfiguracaoQuadroPadrao(TComponent* prOwner) : TfrCadastro_Padrao_KVT(prOwner) {
  using namespace uCadastro_Configuracao_GIA_Padrao_;
  lbCODCONFQ = RotuloGIA(this, "lbCODCONFQ", "Ordem:");
  edCODCONFQ = CriaControle<TEdit_Codigo_Search_YK>(this, "edCODCONFQ");
  edCODCONFQ->SetMaxLength(4);
  edCODCONFQ->SetAceitaVazio(true);
  edCODCONFQ->SetAceitaNaoCadastrado(true);
  edCODCONFQ->SetCampoRetornarConsulta("BDCODCONFQ");
  lbCLASSIFICACAO = RotuloGIA(this, "lbCLASSIFICACAO", "Classificação:");
  edCLASSIFICACAO = CriaControle<TEdit_Classificacao_YK>(this, "edCLASSIFICACAO");
  edCLASSIFICACAO->SetMaxLength(10);
  edCLASSIFICACAO->SetAceitaVazio(false);
  edCLASSIFICACAO->SetEditMaster(edCODCONFQ);
  lbTIPO = RotuloGIA(this, "lbTIPO", "* Tipo:");
  cbTIPO = CriaControle<TComboBox_YK>(this, "cbTIPO");
  cbTIPO->SetTipoComboBox(tbTipoQuadro);
  cbTIPO->SetItemIndex(0);
  lbCODTIPO = RotuloGIA(this, "lbCODTIPO", "Quadro específico:");
  edCODTIPO = CriaControle<TEdit_Codigo_Search_YK>(this, "edCODTIPO");
  edCODTIPO->SetMaxLength(4);
  edCODTIPO->SetAceitaVazio(false);
  edCODTIPO->SetCampoRetornarConsulta("BDCODTIPO");
  pnCODTIPO = CriaControle<TPanel>(this, "pnCODTIPO");
  edCODTIPO->SetPanel(pnCODTIPO);
  spCODTIPO = CriaControle<TBotaoBarra_KVT>(this, "spCODTIPO");
  spCODTIPO->SetHint("Consultar");
  lbDESCCONFQ = RotuloGIA(this, "lbDESCCONFQ", "* Descrição:");
  edDESCCONFQ = CriaControle<TEdit>(this, "edDESCCONFQ");
  edDESCCONFQ->SetMaxLength(80);
}

TfrCadConfiguracaoQuadroPadrao::~TfrCadConfiguracaoQuadroPadrao() { SetDAOQuadros(nullptr); }

void TfrCadConfiguracaoQuadroPadrao::SetDAOQuadros(TConfiguracaoQuadrosPadraoMGR* prDao) {
  if (prDao == FDAOQuadros) return;
  TDAOFactory* wAnterior = FDAOQuadros;
  FDAOQuadros = prDao;
  delete wAnterior;
}

void TfrCadConfiguracaoQuadroPadrao::SetTiposCodigo(TTypeCodeYK prCodigo, TTypeCodeYK prTipo) {
  edCODCONFQ->SetTipoCodigoYK(prCodigo);
  edCODTIPO->SetTipoCodigoYK(prTipo);
}

void TfrCadConfiguracaoQuadroPadrao::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrCadastro_Padrao_KVT::FormClose(prSender, prAction);
  SetDAOQuadros(nullptr);
}

void TfrCadConfiguracaoQuadroPadrao::SetInconsistenciaClassificacao(bool& prInconsistencia) {
  prInconsistencia = true;
  edCLASSIFICACAO->Search();
  prInconsistencia = edCLASSIFICACAO->GetInconsistente();
}

// ---- configuration header ----------------------------------------------------------------------

TfrCadastro_Configuracao_GIA_Padrao::TfrCadastro_Configuracao_GIA_Padrao(TComponent* prOwner)
    : TfrCadConfiguracaoPadrao(prOwner) {
  using namespace uCadastro_Configuracao_GIA_Padrao_;
  lbCODIMP = RotuloGIA(this, "lbCODIMP", "Código do imposto:");
  edCODIMP = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODIMP");
  edCODIMP->SetMaxLength(6);
  edCODIMP->SetAceitaVazio(true);
  pnImposto = CriaControle<TPanel>(this, "pnImposto");
  edCODIMP->SetPanel(pnImposto);
  spConsultaImposto = CriaControle<TBotaoBarra_KVT>(this, "spConsultaImposto");
  FNomeCampo = "BDCODCONF";
}

TfrCadastro_Configuracao_GIA_Padrao::~TfrCadastro_Configuracao_GIA_Padrao() { FreeAndNil(FGIADAO); }

void TfrCadastro_Configuracao_GIA_Padrao::SetGIADAO(TDAOFactory* prDao) {
  if (prDao == FGIADAO) return;
  FreeAndNil(FGIADAO);
  FGIADAO = prDao;
}

void TfrCadastro_Configuracao_GIA_Padrao::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrCadConfiguracaoPadrao::FormClose(prSender, prAction);
  FreeAndNil(FGIADAO);
}

void TfrCadastro_Configuracao_GIA_Padrao::BeforePostPadraoGIA(TDAOFactory& prDataSet) {
  FINSERINDO = prDataSet.GetState() == sdInsertDAO;
  if (!FINSERINDO || edCODCONF->GetCodigo() != 0) return;
  auto wServidor = std::make_unique<TYKMetodosClient>(&prDataSet.Conexao());
  const int wCodigo = wServidor->GetChave_CodConfGIA(NomeLogico(prDataSet.GetTableNamePhysicist()), FNomeCampo, 0);
  prDataSet.FieldByName(FNomeCampo).SetAsInteger(wCodigo);
  // The plan copy that follows the write goes into this new plan.
  edCODCONF->SetValor(wCodigo);
}

void TfrCadastro_Configuracao_GIA_Padrao::AfterApplyUpdates() {
  if (FINSERINDO) pCopiaPlanos();
  FINSERINDO = false;
}

// ---- formula fields ----------------------------------------------------------------------------

TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao(
    TComponent* prOwner)
    : TfrCadastro_Padrao_KVT(prOwner) {
  using namespace uCadastro_Configuracao_GIA_Padrao_;
  lbCODCONF = RotuloGIA(this, "lbCODCONF", "Código configuração:");
  edCODCONF = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODCONF");
  edCODCONF->SetMaxLength(4);
  edCODCONF->SetAceitaVazio(false);
  pncodigo = CriaControle<TPanel>(this, "pncodigo");
  edCODCONF->SetPanel(pncodigo);
  edCODCONF->OnExit = [this](TComponent*) { edCODCONFExit(); };
  lbCODQUADRO = RotuloGIA(this, "lbCODQUADRO", "Ordem quadro:");
  edCODQUADRO = CriaControle<TEdit_Codigo_Search_YK>(this, "edCODQUADRO");
  edCODQUADRO->SetTipoCodigoYK(tcConfDIMEQuadro);
  edCODQUADRO->SetMaxLength(4);
  edCODQUADRO->SetAceitaVazio(false);
  pnClassificacao = CriaControle<TPanel>(this, "pnClassificacao");
  pnQuadros = CriaControle<TPanel>(this, "pnQuadros");
  edCODQUADRO->SetPanel(pnQuadros);
  edCODQUADRO->OnExit = [this](TComponent*) { edCODQUADROExit(); };
  lbNUMCAMPO = RotuloGIA(this, "lbNUMCAMPO", "Número do campo:");
  edNUMCAMPO = CriaControle<TEdit_Codigo_Search_YK>(this, "edNUMCAMPO");
  edNUMCAMPO->SetTipoCodigoYK(tcConfDIMECampoQ46);
  edNUMCAMPO->SetMaxLength(4);
  edNUMCAMPO->SetAceitaVazio(true);
  edNUMCAMPO->SetAceitaNaoCadastrado(true);
  spConsultaConfCompleta = CriaControle<TBotaoBarra_KVT>(this, "spConsultaConfCompleta");
  spConsultaConfCompleta->OnClick = [this](TComponent*) { spConsultaConfCompletaClick(); };
  spExportacao = CriaControle<TBotaoBarra_KVT>(this, "spExportacao");
  spExportacao->OnClick = [this](TComponent*) { spExportacaoClick(); };
  spSeparaExportacao = CriaControle<TPanel>(this, "spSeparaExportacao");
  spExportacao->SetVisible(false);
  spSeparaExportacao->SetVisible(false);
  FNomeCampo = "BDNUMCAMPO";
}

TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::~TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao() {
  SetGIAQFDAO(nullptr);
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::SetGIAQFDAO(TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR* prDao) {
  if (prDao == FGIAQFDAO) return;
  TDAOFactory* wAnterior = FGIAQFDAO;
  FGIAQFDAO = prDao;
  delete wAnterior;
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrCadastro_Padrao_KVT::FormClose(prSender, prAction);
  SetGIAQFDAO(nullptr);
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::BeforePostPadraoFormulaGIA(TDAOFactory& prDataSet) {
  if (FGIAQFDAO == nullptr || prDataSet.GetState() != sdInsertDAO || edNUMCAMPO->GetCodigo() != 0) return;
  const int wNumero =
      FGIAQFDAO->GetChave_NumCampoGIA(NomeLogico(FGIAQFDAO->GetTableNamePhysicist()), FNomeCampo, 0);
  prDataSet.FieldByName(FNomeCampo).SetAsInteger(wNumero);
}

std::string TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::GetWhereConfiguracao() {
  return " where BDCODCONF = " + std::to_string(edCODCONF->GetCodigo());
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::edCODCONFExit() {
  spConsultaConfCompleta->SetEnabled(edCODCONF->GetCodigo() > 0);
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::edCODQUADROExit() {
  const bool wMostra = UsuarioMestre() && edCODCONF->GetCodigo() > 0;
  spExportacao->SetVisible(wMostra);
  spSeparaExportacao->SetVisible(wMostra);
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::spConsultaConfCompletaClick() {
  if (FGIAQFDAO == nullptr) return;
  FGIAQFDAO->SetEditCodPlano(edCODCONF);
  FGIAQFDAO->Show(this);
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::spExportacaoClick() {
  if (edCODCONF->GetCodigo() > 0) ExportaScriptConfiguracoes();
}

std::string TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::PastaExportacao() {
  return (std::filesystem::path(TAmbiente::GetPastaDados()) / "Temp").string();
}

void TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao::ExportaScriptConfiguracoes() {
  using namespace uCadastro_Configuracao_GIA_Padrao_;
  if (FGIAQFDAO == nullptr || FTabelaConfiguracao.empty() || FTabelaQuadros.empty())
    throw Exception("Exportação da configuração sem as tabelas da configuração, dos quadros ou das fórmulas.");
  TStringList wLinhas;
  wLinhas.Add("/* Exportação Configuração Tipo Específico */");
  ExportaTabela(wLinhas, "OKA_BASE_TCONFTIPOQUADRO", "");
  wLinhas.Add(" ");
  wLinhas.Add("/* Exportação Configuração Tipo Específico por Estado */");
  ExportaTabela(wLinhas, "OKA_BASE_TCONFQUF", "");
  wLinhas.Add(" ");
  wLinhas.Add("/* Exportação Código da Configuração */");
  ExportaTabela(wLinhas, FTabelaConfiguracao, GetWhereConfiguracao());
  wLinhas.Add(" ");
  wLinhas.Add("/* Exportação dos Quadros */");
  ExportaTabela(wLinhas, FTabelaQuadros, "");
  wLinhas.Add(" ");
  wLinhas.Add("/* Exportação das Formulas */");
  ExportaTabela(wLinhas, NomeLogico(FGIAQFDAO->GetTableNamePhysicist()), GetWhereConfiguracao());
  wLinhas.Add("commit work;");

  const std::filesystem::path wPasta = PastaExportacao();
  std::filesystem::create_directories(wPasta);
  wLinhas.SaveToFile((wPasta / "ConfiguracaoGIA.sql").string());
  DlgInfOk("Arquivo exportado com sucesso!\r^" + wPasta.string() + "/^ConfiguracaoGIA.sql");

  const std::string wAntes = (wPasta / "ConfiguracaoGIA_Antes.sql").string();
  if (!std::filesystem::exists(wAntes)) {
    wLinhas.SaveToFile(wAntes);
    return;
  }
  TStringList wComparacao;
  wComparacao.LoadFromFile(wAntes);
  for (int i = 0; i < wLinhas.Count(); ++i) {
    const std::string& wLinha = wLinhas[i];
    if (Trim(wLinha).empty() || wLinha.find("/*") != std::string::npos) continue;
    for (int j = 0; j < wComparacao.Count(); ++j) {
      if (AnsiSameText(wComparacao[j], wLinha)) {
        wComparacao.Delete(j);
        break;
      }
    }
  }
  wComparacao.SaveToFile((wPasta / "ConfiguracaoGIA_Comparacao.sql").string());
}

}  // namespace escrita
