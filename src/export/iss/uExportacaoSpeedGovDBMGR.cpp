#include "export/iss/uExportacaoSpeedGovDBMGR.h"

#include <memory>

#include "export/iss/uObjExportacaoISS.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TExportacaoSpeedGovMGR* TExportacaoSpeedGovMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoSpeedGovMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoSpeedGovMGR::Inicializa() {
  FNaoExpParticipantesCidade = false;
  TExportacoesMunicipaisDBMGR::Inicializa();
  return true;
}

std::string TExportacaoSpeedGovMGR::GetSQLDados() const {
  const std::string e = IntToStr(StrToIntDef(FEmpAtu, 0));
  const int r = StrToIntDef(FRefAtu, 0);
  const int t = GetTipoLancIndex();
  return "select SER.BDNUMDOCINI, SER.BDDATAEMISSAO, SER.BDSERIE, TER.BDENQSIMPLESFEDTER, "
         "coalesce(TERREF.BDCGCTER, TER.BDCGCTER) BDCGCTER, coalesce(TERREF.BDNOMETER, TER.BDNOMETER) BDNOMETER, "
         "TER.BDEMAILTER, TER.BDDDDTER, TER.BDFONETER, TER.BDIMTER, TER.BDCEPTER, TER.BDLOGRTER, TER.BDENDTER, "
         "TER.BDNUMTER, TER.BDCOMPTER, TER.BDBAITER, C.BDCODIBGE BDCODIBGETER, coalesce(TERREF.BDIETER, TER.BDIETER) "
         "BDIETER, P.BDDESCPAIS, CIDSER.BDCODIBGE BDCODIBGESER, ATV.BDCODMUNATVM, ITENS.BDVLRCONTAB, ITENS.BDBCISSSER, "
         "ITENS.BDDESCONTO, TER.BDCODIGOPOSTAL "
         "from OKA_EMP_TMOVSER SER "
         "left join OKA_EMP_TMOVSERITENS ITENS on ITENS.BDCODEMP = SER.BDCODEMP and ITENS.BDCHAVE = SER.BDCHAVE "
         "join TEMPRESAS EMP on EMP.BDCODEMP = SER.BDCODEMP "
         "left join TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER " +
         GetJoinTerceiroRef("TERREF", "SER.BDCODTER", r) +
         "left join TCIDADE C on C.BDCODCID = coalesce(TERREF.BDCODCID, TER.BDCODCID) "
         "left join TUF UF on UF.BDCODUF = C.BDCODUF "
         "left join TPAIS P on P.BDCODPAIS = coalesce(TERREF.BDCODPAIS, TER.BDCODPAIS) "
         "left join TATVMUNICIPAL ATV on ATV.BDCODATVM = ITENS.BDCODATVM "
         "left join TCIDADE CIDSER on CIDSER.BDCODCID = SER.BDCODCID "
         "left join TPAIS PAISSER on PAISSER.BDCODPAIS = coalesce(CIDSER.BDCODPAIS, 1058) "
         "where SER.BDCODEMP = " + e + " and " + (t == 1 ? "SER.BDTIPLAN = 0 and " : t == 2 ? "SER.BDTIPLAN = 1 and " : "") +
         "SER.BDREFLAN = " + IntToStr(r) + " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("SER") +
         (FNaoExpParticipantesCidade ? " and EMP.BDCODCID <> coalesce(TERREF.BDCODCID, TER.BDCODCID)" : "") +
         " order by SER.BDCHAVE, ITENS.BDORDEM";
}

void TExportacaoSpeedGovMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FNaoExpParticipantesCidade = GetCheckMarcado(FckNaoExpParticipantesCidadeObj);
  LoopObjetoArquivo(
      "Speed GOV", [this] { return GetSQLDados(); },
      [this](int) {
        TEmpresasMGR& c = *GetDaoEmpresa();
        auto w = std::make_unique<TExportacaoSpeedGov>(nullptr, c.FN("BDCNPJEMP").AsString(), c.FN("BDCODIBGE").AsInteger());
        w->Inicializa(nullptr);
        w->Competencia = FRefAtu;
        w->CodEmp = c.FN("BDCODEMP").AsInteger();
        return std::unique_ptr<TExportacaoISS>(std::move(w));
      },
      false);
}

}  // namespace escrita
