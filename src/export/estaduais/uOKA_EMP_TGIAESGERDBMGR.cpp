#include "export/estaduais/uOKA_EMP_TGIAESGERDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TGIAESGERDBMGR_ {

// The passes over a plan's formulas of this unit (the per-nature one is the shared manager's).
enum class TPassoES { Principal, Grupos };

// The active formulas of a plan of one pass, by quadro and field.
std::string FormulasES(int prConfiguracao, TPassoES prPasso) {
  TTextoSQL w(
      " SELECT FORM.*, QUADRO.bdcodtipo FROM OKA_ESTADOS_TCONFGIAESFORM FORM, OKA_ESTADOS_TCONFGIAESQ QUADRO where "
      "QUADRO.bdcodquadro = FORM.bdcodquadro AND FORM.BDCODCONF = ");
  w << prConfiguracao << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND ";
  switch (prPasso) {
    case TPassoES::Principal:
      w << "(not (coalesce(QUADRO.bdcodtipo, 0) in (201,202,203,204,205,206,207,208,210,211))) ";
      break;
    case TPassoES::Grupos:
      w << "QUADRO.bdcodtipo in (202,203,204,206,207,208) ";
      break;
  }
  w << " ORDER BY FORM.bdcodquadro,FORM.bdnumcampo";
  return w.Texto();
}

// The nature group of a nature of operation: its CFOP as "9.999" (5102000 -> "5.102").
std::string GrupoNatureza(int prNatureza) {
  std::string w = std::to_string(prNatureza);
  if (w.size() < 4) return w;
  return w.substr(0, 1) + "." + w.substr(1, 3);
}

}  // namespace uOKA_EMP_TGIAESGERDBMGR_

using uOKA_EMP_TGIAESGERDBMGR_::FormulasES;

// ---- value rows

TOKA_EMP_TGIAESGERREGMGR* TOKA_EMP_TGIAESGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAESGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAESGERREG", prCad, false, false, "", "TBOKA_EMP_TGIAESGERREG"));
}

void TOKA_EMP_TGIAESGERREGMGR::Gravar(int prEmpresa, int prReferencia, int prTipoApuracao, TDAOFactory* prFormula,
                                      double prValor, int prPeriodo) {
  Append();
  SetCODEMP(prEmpresa);
  SetCODPERIODO(prPeriodo);
  SetREFERENCIA(prReferencia);
  SetTIPOAPU(prTipoApuracao);
  SetCODQUADRO(prFormula->CampoInteiro("BDCODQUADRO"));
  SetNUMCAMPO(prFormula->CampoInteiro("BDNUMCAMPO"));
  SetVALOR(RoundCurrency(Currency(prValor), 4));
  Post();
}

void TOKA_EMP_TGIAESGERREGMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  if (FParser) SetCODQUADRO(FParser->FDAOFormulas->CampoInteiro("BDQUADROS"));
  Post();
}

// ---- per-nature rows

TOKA_EMP_TGIAESGERNATMGR* TOKA_EMP_TGIAESGERNATMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAESGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAESGERNAT", prCad, false, false, "", "TBOKA_EMP_TGIAESGERNAT"));
}

void TOKA_EMP_TGIAESGERNATMGR::SetQuadro() {
  TOKA_EMP_TGIAPADRAOGERNATMGR::SetQuadro();
  SetTIPOAPU(FTipoApuracao);
}

// ---- header

TOKA_EMP_TGIAESGERMGR* TOKA_EMP_TGIAESGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TGIAESGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAESGER", prCad, false, false, "", "TBOKA_EMP_TGIAESGER"));
  w->Criar_Contabilizacao(100);
  w->SetDAOGIAGERREG(TOKA_EMP_TGIAESGERREGMGR::CreateMgr(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TGIAESGERNATMGR::CreateMgr(w, true));
  return w;
}

bool TOKA_EMP_TGIAESGERMGR::Inicializa() {
  TOKA_EMP_TGIAPADRAOGERMGR::Inicializa();
  FTipoApuracao = nullptr;
  FEstoques = nullptr;
  FDiaMundMunicipio = nullptr;
  FTipoReContabiliza = 0;
  return true;
}

int TOKA_EMP_TGIAESGERMGR::TipoApuracao() const {
  if (FReContabiliza) return FTipoReContabiliza;
  const int w = FTipoApuracao ? FTipoApuracao->ItemIndex() : 0;
  return w < 0 ? 0 : w;
}

void TOKA_EMP_TGIAESGERMGR::Gravar() {
  TOKA_EMP_TGIAPADRAOGERMGR::Gravar();
  SetTIPOAPU(TipoApuracao());
  SetESTOQUE(FEstoques && FEstoques->Checked() ? "TRUE" : "FALSE");
  if (FDiaMundMunicipio && FDiaMundMunicipio->Enabled() && !Trim(FDiaMundMunicipio->Text()).empty())
    SetDIAMUDANCA(StrToIntDef(Trim(FDiaMundMunicipio->Text()), 0));
  else
    FN("BDDIAMUDANCA").Clear();
}

void TOKA_EMP_TGIAESGERMGR::CalculaValoresIniciais() {
  TOKA_EMP_TGIAPADRAOGERMGR::CalculaValoresIniciais();
  static_cast<TOKA_EMP_TGIAESGERNATMGR*>(FDAOGIAGERNAT)->SetTipoApuracao(TipoApuracao());
}

void TOKA_EMP_TGIAESGERMGR::SetCarregaFormulas() {
  CarregaFormulas(FormulasES(FConfAtu, uOKA_EMP_TGIAESGERDBMGR_::TPassoES::Principal));
}

void TOKA_EMP_TGIAESGERMGR::GravaResult() {
  TApuracao_Padrao_MGR::GravaResult();
  static_cast<TOKA_EMP_TGIAESGERREGMGR*>(FDAOGIAGERREG)
      ->Gravar(FEmpAtu, FRefAtu, TipoApuracao(), FParser->FDAOFormulas, FValCampo, FPerApu + 1);
}

void TOKA_EMP_TGIAESGERMGR::ExcluiApuracaoAnterior() {
  TEscopoTransacao wTransacao(Conexao());
  auto wChave = [&](TTextoSQL& t) {
    t << " where BDCODEMP = " << FEmpAtu << " and BDCODPERIODO = " << (FPerApu + 1) << " and BDREFERENCIA = " << FRefAtu
      << " and BDTIPOAPU = " << TipoApuracao();
  };
  // The postings of the link rows first, then the rows of every table of the calculation.
  TTextoSQL v("select BDCODEMP, BDCODEMPNAB, BDCHAVE from TOL_OKA_EMP_TGIAESGER");
  wChave(v);
  for (const auto& l : Conexao().ConsultaSQL(v.Texto())) {
    TTextoSQL p("execute procedure SP_EXCLUI_LANCAMENTO_VINC_NAB(");
    p << l[0].AsInt64Def() << ", " << (l[1].IsNull() ? 0 : l[1].AsInt64Def()) << ", " << l[2].AsInt64Def() << ")";
    Conexao().ExecSQL(p.Texto());
  }
  for (const char* t : {"TOL_OKA_EMP_TGIAESGER", "OKA_EMP_TGIAESTTNAT", "OKA_EMP_TGIAESGERNAT", "OKA_EMP_TGIAESGERREG",
                        "OKA_EMP_TGIAESGER"}) {
    TTextoSQL w("delete from ");
    w.Identificador(t);
    wChave(w);
    Conexao().ExecSQL(w.Texto());
  }
  wTransacao.Commit();
}

std::string TOKA_EMP_TGIAESGERMGR::GetInsertLanTabIntermediariaOnline() {
  TTextoSQL w("Insert into TOL_OKA_EMP_TGIAESGER(BDCODEMP,BDCHAVE,BDCODPERIODO,BDREFERENCIA,BDTIPOAPU,BDCODEMPNAB) "
              "values (");
  w << FEmpAtu << ",<GetChave>," << (FPerApu + 1) << "," << FRefAtu << "," << TipoApuracao() << "," << FEmpAtu << ");";
  return w.Texto();
}

void TOKA_EMP_TGIAESGERMGR::CalculaQuadrosAdicionais() {
  TSQLMGR* f = FParser->FDAOFormulasSec;
  f->CommandText(FormulasES(FConfAtu, uOKA_EMP_TGIAESGERDBMGR_::TPassoES::Grupos));
  const auto wGrupos = Conexao().ConsultaSQL("select BDCLASSNATGRUP, BDCODQUADRO, BDORDEMTTNAT from OKA_BASE_TTABTOTAISNATES");
  for (f->First(); !f->Eof(); f->Next()) {
    const int wQuadro = f->CampoInteiro("BDCODQUADRO");
    const int wCampo = f->CampoInteiro("BDNUMCAMPO");
    FParser->SetMensagemErroFormula("Quadro " + std::to_string(wQuadro) + " Campo " + std::to_string(wCampo) + ": ");
    FParser->Execute(f->CampoTexto("BDFORMULA"), FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni),
                     DataBarras(FDataFim), FPerApu, FWhereEmp, "");
    const std::string wRetorno = FParser->GetCampoRetornoFormula();
    if (wRetorno.empty()) {
      DlgWarOk("A fórmula do quadro 05 ou 06 é inválida!");
      continue;
    }
    const bool wVazia = Trim(f->CampoTexto("BDFORMULA")).empty();
    TSQLMGR* m = FParser->FDAOMultiLan;
    for (m->First(); !m->Eof(); m->Next()) {
      if (m->CampoInteiro("BDCODEMP") != FEmpAtu || m->CampoInteiro("BDREFLAN") != FRefAtu) continue;
      const std::string wGrupo = uOKA_EMP_TGIAESGERDBMGR_::GrupoNatureza(m->CampoInteiro("BDCODNAT"));
      for (const auto& g : wGrupos) {
        if (Trim(g[0].AsStringDef()) != wGrupo || g[1].AsInt64Def() != wQuadro) continue;
        TTextoSQL w(
            "insert into OKA_EMP_TGIAESTTNAT (BDCODEMP, BDSEQUENCIA, BDCODPERIODO, BDREFERENCIA, BDTIPOAPU, BDCODQUADRO, BDNUMCAMPO, "
            "BDORDEMTTNAT, BDVALOR) values (");
        w << FEmpAtu << ", next value for GEN_CHAVE_GIAESTTNAT, " << (FPerApu + 1) << ", " << FRefAtu << ", " << TipoApuracao() << ", " << wQuadro << ", "
          << wCampo << ", " << g[2].AsInt64Def() << ", ";
        w << (wVazia ? Currency() : RoundCurrency(m->CampoMoeda(wRetorno), 4)) << ")";
        Conexao().ExecSQL(w.Texto());
        break;
      }
    }
  }
}

void TOKA_EMP_TGIAESGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  ContabilizaTotCFOPQuadros(prCarregarContas, 18, 3, 19, 3);
}

// ---- occurrences

TOKA_EMP_TOCOGIAESMGR* TOKA_EMP_TOCOGIAESMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TOCOGIAESMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TOCOGIAES", prCad, false, false, "", "TBOKA_EMP_TOCOGIAES"));
}

void TOKA_EMP_TOCOGIAESMGR::SetTabelasLancamentoOcorrenciasGia() {
  SetTabelaOcorrencia("OKA_EMP_TOCOGIAES");
  SetTabelaTipoOcorrencia("OKA_BASE_TTAB_TIPOOCO_GIA");
  SetCampoCodigoOco("BDCODTIPOOCO");
}

void TOKA_EMP_TOCOGIAESMGR::Consulta(int prEmpresa, int prReferencia) {
  TTextoSQL w(" where mov.BDCODEMP = ");
  w << prEmpresa;
  if (prReferencia > 0) w << " and mov.BDREFERENCIA = " << prReferencia;
  getConsulta(w);
}

}  // namespace escrita
