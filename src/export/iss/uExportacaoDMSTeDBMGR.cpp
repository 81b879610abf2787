#include "export/iss/uExportacaoDMSTeDBMGR.h"

#include <memory>

#include "export/iss/uObjExportacaoISS.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TExportacaoDMSTeMGR* TExportacaoDMSTeMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDMSTeMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoDMSTeMGR::Inicializa() {
  TExportacoesMunicipaisDBMGR::Inicializa();
  return true;
}

std::string TExportacaoDMSTeMGR::GetListaTipoLanc() const {
  const int t = GetTipoLancIndex();
  return t == 1 ? "(0)" : t == 2 ? "(1)" : "(0,1)";
}

std::string TExportacaoDMSTeMGR::GetSQLDados() const {
  const std::string e = IntToStr(StrToIntDef(FEmpAtu, 0)), r = IntToStr(StrToIntDef(FRefAtu, 0));
  return "select VWTER.BDNOMETER, VWTER.BDCGCTER, CID_TER.BDCODIBGE BDCODIBGE_TER, CID_TER.BDNOMCID, UF_TER.BDSIGLAUF, "
         "PAIS_TER.BDDESCPAIS, VWTER.BDIETER, VWTER.BDIMTER, VWTER.BDLOGRTER, VWTER.BDNUMTER, VWTER.BDCOMPTER, "
         "VWTER.BDBAITER, VWTER.BDCEPTER, VWTER.BDDDDTER, VWTER.BDFONETER, SER.BDESPECIE, SER.BDSERIE, "
         "SER.BDNUMDOCINI, SER.BDDATAEMISSAO, case when SER.BDCODSITNF in (2, 3, 4, 5) then 'C' else 'N' end BDSTATUS, "
         "SER.BDDATACANC, CID_MOV.BDCODIBGE BDCODIBGE_MOV, TP.BDCODTPNFEXP, I.BDVLRCONTAB, DED.BDVLRMATERIAIS, "
         "I.BDBCISSSER, I.BDVLRISSSER, I.BDALIQREDISSSER_MAX, I.BDALIQREDISSSER_MIN "
         "from OKA_EMP_TMOVSER SER "
         "left join (select BDCODEMP, BDCHAVE, sum(BDBCISSSER) BDBCISSSER, max(BDALIQREDISSSER) BDALIQREDISSSER_MAX, "
         "min(BDALIQREDISSSER) BDALIQREDISSSER_MIN, sum(BDVLRISSSER) BDVLRISSSER, sum(BDVLRCONTAB) BDVLRCONTAB "
         "from OKA_EMP_TMOVSERITENS where BDCODEMP = " + e + " group by BDCODEMP, BDCHAVE) I on I.BDCODEMP = "
         "SER.BDCODEMP and I.BDCHAVE = SER.BDCHAVE "
         "left join OKA_EMP_TMOVSERDED DED on DED.BDCODEMP = SER.BDCODEMP and DED.BDCHAVE = SER.BDCHAVE "
         "left join VW_TTERCEIRO VWTER on VWTER.BDCODTER = SER.BDCODTER "
         "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = SER.BDCODTPNF "
         "left join TCIDADE CID_MOV on CID_MOV.BDCODCID = SER.BDCODCID "
         "left join TCIDADE CID_TER on CID_TER.BDCODCID = VWTER.BDCODCID "
         "left join TUF UF_TER on UF_TER.BDCODUF = CID_TER.BDCODUF "
         "left join TPAIS PAIS_TER on PAIS_TER.BDCODPAIS = coalesce(CID_TER.BDCODPAIS, 1058) "
         "where SER.BDCODEMP = " + e + " and SER.BDREFLAN = " + r + " and SER.BDTIPLAN in " + GetListaTipoLanc() +
         " order by SER.BDCHAVE";
}

void TExportacaoDMSTeMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  LoopObjetoArquivo(
      "DMST-e", [this] { return GetSQLDados(); },
      [this](int) {
        TEmpresasMGR& c = *GetDaoEmpresa();
        auto w = std::make_unique<TExportacaoDMSTe>(nullptr, c.FN("BDCNPJEMP").AsString(), c.FN("BDCODIBGE").AsInteger());
        w->Inicializa(nullptr);
        w->NumeroLote = GetValorEditLote();
        w->CodEmp = c.FN("BDCODEMP").AsInteger();
        w->NomeEmp = c.FN("BDNOMEMP").AsString();
        w->InscMunicipal = c.FN("BDIMEMP").AsString();
        w->Competencia = FRefAtu;
        return std::unique_ptr<TExportacaoISS>(std::move(w));
      });
}

}  // namespace escrita
