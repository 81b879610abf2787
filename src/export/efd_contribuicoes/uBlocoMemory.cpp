// The base of the EFD Contribuições writers kept in memory.

#include "export/efd_contribuicoes/uBlocoMemory.h"

#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoMemory_ {

void Lista(TTextoSQL& w, const std::vector<int>& prCodigos) {
  w << "(";
  if (prCodigos.empty()) w << "null";
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i > 0) w << ", ";
    w << prCodigos[i];
  }
  w << ")";
}

bool Existe(const TTextoSQL& w) {
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  return !q->IsEmpty();
}

}  // namespace uBlocoMemory_

void TBlocoMemory::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  EnquadraBloco(prListaPrincipal, FREG, FContaRegistros->GetQuantidadeReg(FREG + "010") > 0);
}

void TBlocoMemory::IniciaEmpresa(const std::vector<int>& prFilterEmp, TDateTime prDataIni, TDateTime prDataFim) {
  FFilterEmp = prFilterEmp;
  FDataIni = prDataIni;
  FDataFim = prDataFim;
}

bool TBlocoMemory::ControleCredito(const std::string& prCodEmp) {
  int wCod = 0;
  if (!TryStrToInt(Trim(prCodEmp), wCod)) return false;
  {
    TTextoSQL w("select first 1 BDCODEMP from TEMPRESAS_SCP where BDCODEMPSCP = ");
    w << wCod << " and BDCODEMP > 0 order by BDREFEMP desc";
    TSQLMGRDoPool q;
    q->CommandText(w.Texto());
    if (!q->IsEmpty()) wCod = q->FN("BDCODEMP").AsInteger();
  }
  TSQLMGRDoPool q;
  q->SetCompentencia(DateToRef(FDataIni));
  TTextoSQL w("select first 1 BDCONTROLCRED from VW_INT_SPEDPISCOFINS_REF where BDCODEMP = ");
  w << wCod;
  q->CommandText(w.Texto());
  return !q->IsEmpty() && UpperCase(Trim(q->FN("BDCONTROLCRED").AsString())) == "TRUE";
}

bool TBlocoMemory::ExisteApuracaoBlocoM(bool& prRetificadora, const std::vector<int>& prFilterEmp,
                                        TDateTime prDataFim, TDateTime prDataIni) {
  if (!prFilterEmp.empty()) FFilterEmp = prFilterEmp;
  if (!prDataFim.IsEmpty()) FDataFim = prDataFim;
  if (!prDataIni.IsEmpty()) FDataIni = prDataIni;
  auto Tem = [this](bool prRet) {
    TTextoSQL w("select first 1 1 X from OKA_EMP_TBLOCOMGERREG where BDREFERENCIA between ");
    w << DateToRef(FDataIni) << " and " << DateToRef(FDataFim) << " and BDCODEMP in ";
    uBlocoMemory_::Lista(w, FFilterEmp);
    w << " and BDRETIFICADORA = " << (prRet ? 1 : 0);
    return uBlocoMemory_::Existe(w);
  };
  if (Tem(prRetificadora)) return true;
  if (!prRetificadora) return false;
  prRetificadora = false;
  return Tem(false);
}

bool TBlocoMemory::IsOptanteRET(int prFilterEmp, TDateTime prDataIni) {
  FFilterEmp = {prFilterEmp};
  if (!prDataIni.IsEmpty()) FDataIni = prDataIni;
  TSQLMGRDoPool q;
  q->SetCompentencia(DateToRef(FDataIni));
  TTextoSQL w("select first 1 BDOPTANTERET from VWYK_EMPMENSAL_ABA_FEDE_REF where BDCODEMP = ");
  w << prFilterEmp;
  q->CommandText(w.Texto());
  return !q->IsEmpty() && q->FN("BDOPTANTERET").AsBoolean();
}

bool TBlocoMemory::VerificaLancRET(const std::vector<int>& prFilterEmp, TDateTime prDataIni, TDateTime prDataFim) {
  if (!prFilterEmp.empty()) FFilterEmp = prFilterEmp;
  if (!prDataIni.IsEmpty()) FDataIni = prDataIni;
  if (!prDataFim.IsEmpty()) FDataFim = prDataFim;
  TTextoSQL w("select first 1 1 X from OKA_EMP_TMOVOPIMOBILIARIA_F200 op join OKA_BASE_TCADUNIDIMOBILIARIA u on"
              " (u.BDCODEMP = op.BDCODEMP and u.BDCODEMPREENDIMENTO = op.BDCODEMPREENDIMENTO and"
              " u.BDCODIGOUNIIMOB = op.BDCODIGOUNIIMOB) where op.BDCODEMP in ");
  uBlocoMemory_::Lista(w, FFilterEmp);
  w << " and upper(coalesce(u.BDOPTANTERET, 'FALSE')) = 'TRUE' and (u.BDDATADORET is null or u.BDDATADORET <= "
    << DateToRef(FDataFim)
    << ") and exists (select 1 from OKA_EMP_TMOVOPIMOBI_F200_PGTO p where p.BDCODEMP = op.BDCODEMP and"
       " p.BDCHAVE = op.BDCHAVE and p.BDDATAPGTO between ";
  w.Data(FDataIni) << " and ";
  w.Data(FDataFim) << ")";
  return uBlocoMemory_::Existe(w);
}

}  // namespace escrita::contribuicoes
