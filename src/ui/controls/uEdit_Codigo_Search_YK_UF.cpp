#include "ui/controls/uEdit_Codigo_Search_YK_UF.h"

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "ui/controls/uUtilGeradorYK.h"

namespace escrita {

namespace uEdit_Codigo_Search_YK_UF_ {

// The states whose GIA configurations and occurrence codes the module keeps.
bool TemGIA(TEstado prEstado) {
  switch (prEstado) {
    case SP: case MG: case ES: case RJ: case PR: case RO: case DF: case TT:
      return true;
    default:
      return false;
  }
}

}  // namespace uEdit_Codigo_Search_YK_UF_

using namespace uEdit_Codigo_Search_YK_UF_;

std::string TabelaConfiguracaoGIA(TEstado prEstado) {
  return TemGIA(prEstado) ? "OKA_ESTADOS_TCONFGIA" + GetSiglaEstado(prEstado) : std::string();
}

std::string TabelaOcorrenciaGIA(TEstado prEstado) {
  return TemGIA(prEstado) ? "OKA_ESTADOS_TOCOGIA" + GetSiglaEstado(prEstado) : std::string();
}

// ---- TEdit_Codigo_Search_YK_UF

void TEdit_Codigo_Search_YK_UF::SetTipoCodigoUF(TTypeCodeYK_UF prTipo) {
  SetTipoCodigo(prTipo);
  if (prTipo == tcNenhum_Codigo_UF) SetEditMaster(nullptr);
}

void TEdit_Codigo_Search_YK_UF::KeyDown(uint16_t& prKey, TShiftState prShift) {
  TEdit_Codigo_Search_Padrao_YK::KeyDown(prKey, prShift);
  if (prKey == VK_F9 && TipoCodigoUF() == tcCodigoConfiguracaoGIA && FEstado != ND)
    TPackagesUtil::CarregaFormParamsObj("TfrConfiguracaoGIA" + GetSiglaEstado(FEstado), this, {TObjetoTela(this)});
  if (LowerCase(ClassName()) == "tedit_codigo_search_yk_uf" && OnKeyDownGrid) OnKeyDownGrid(this, prKey, prShift);
}

void TEdit_Codigo_Search_YK_UF::DoExit() {
  TEdit_Codigo_Search_Padrao_YK::DoExit();
  if (!TeclouEsc() && !TeclouShiftTab() && !TeclouSetaParaCima()) SetInconsistente(false);
  Search();
  if (LowerCase(ClassName()) == "tedit_codigo_search_yk_uf" && OnExitGrid) OnExitGrid(this, !GetInconsistente());
}

void TEdit_Codigo_Search_YK_UF::Search() {
  TEdit_Codigo_Search_Padrao_YK::Search();
  if (TeclouEsc() || GetInconsistente() || Trim(Text()).empty()) return;
  if (TipoCodigoUF() != tcCodigoConfiguracaoGIA) return;
  if (AceitaMultiSelecao() && Panel()) Panel()->SetCaption("Todas Configuraçãoes Gias");
  const std::string wTabela = TabelaConfiguracaoGIA(FEstado);
  bool wAchou = false;
  std::string wDescricao;
  const Variant wValor = Valor();
  if (!wTabela.empty() && !wValor.IsNull()) {
    TTextoSQL s("select * from ");
    s.Identificador(wTabela);
    s << " where BDCODCONF = " << wValor.AsInt64();
    // One query object per state's table, kept by the edit.
    TDAOFactory* w = DaoFactoryAtual();
    if (!w || w->Owner() != this || w->GetTableName() != wTabela) {
      w = TDAOFactory::Create(this, "dmYKConsulta", "tb" + wTabela, wTabela, 0, tpTable, "");
      SetDaoFactory(w);
    }
    w->CommandText(s.Texto());
    wAchou = !w->IsEmpty();
    if (TField* f = wAchou ? w->FindField("BDDESCGIA" + GetSiglaEstado(FEstado)) : nullptr) wDescricao = f->AsString();
  }
  if (wAchou) {
    if (Panel()) Panel()->SetCaption(wDescricao);
  } else if (!AceitaNaoCadastrado()) {
    if (Panel()) Panel()->SetCaption("");
    pInconsistencia("Configuração não cadastrada! F4 para cadastrar.");
  }
}

// ---- TMaskEdit_Search_YK_UF

void TMaskEdit_Search_YK_UF::SetTipoMascara(TTypeMask_Search_YK_UF prTipo) {
  FTipoMascara = prTipo;
  switch (prTipo) {
    case tmCodigoOcorrenciaGia:
      SetEditMask("l999999;1; ");
      SetMaxLength(7);
      break;
    case tmCodigoAutorizacaoSP:
      SetEditMask("9999.9999.9999;1; ");
      SetMaxLength(14);
      break;
    default:
      break;
  }
  AjustaWidthMask();
}

void TMaskEdit_Search_YK_UF::KeyDown(uint16_t& prKey, TShiftState prShift) {
  TMaskEdit_Search_Padrao_YK::KeyDown(prKey, prShift);
  if (prKey == VK_F9 && FTipoMascara == tmCodigoOcorrenciaGia && FEstado != ND)
    TPackagesUtil::CarregaFormParamsObj("TfrConsultaOcorrencia" + GetSiglaEstado(FEstado), this, {TObjetoTela(this)});
}

void TMaskEdit_Search_YK_UF::Search() {
  if (TeclouEsc() || GetInconsistente()) return;
  const std::string wCodigo = Trim(GetTextSemMask());
  if (wCodigo.empty() || FTipoMascara != tmCodigoOcorrenciaGia) return;
  const std::string wTabela = TabelaOcorrenciaGIA(FEstado);
  bool wAchou = false;
  std::string wDescricao;
  if (!wTabela.empty()) {
    // The code typed goes in as a quoted value.
    TTextoSQL s("select * from ");
    s.Identificador(wTabela);
    s << " where upper(BDCODOCO) = upper(";
    s.Literal(wCodigo);
    s << ")";
    TDAOFactory* w = TDAOFactory::Create(this, "dmYKConsulta", "tb" + wTabela, wTabela, 0, tpTable, "");
    SetDAOFactory(w);
    w->CommandText(s.Texto());
    wAchou = !w->IsEmpty();
    if (TField* f = wAchou ? w->FindField("BDDESCOCO" + GetSiglaEstado(FEstado)) : nullptr) wDescricao = f->AsString();
  }
  if (wAchou) {
    if (Panel()) Panel()->SetCaption(wDescricao);
  } else if (!AceitaNaoCadastrado()) {
    if (Panel()) Panel()->SetCaption("");
    pInconsistencia("Código da ocorrência não cadastrado! F4 para cadastrar.");
  }
}

}  // namespace escrita
