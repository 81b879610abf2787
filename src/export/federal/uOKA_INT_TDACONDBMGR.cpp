#include "export/federal/uOKA_INT_TDACONDBMGR.h"

#include <memory>

#include "core/uUtil_YK.h"

namespace escrita {

TOKA_INT_TDACONMGR* TOKA_INT_TDACONMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDACONMGR>(prOwner,
                                           LigacaoTabela("OKA_INT_TDACON", prCad, false, false, "", "tbOKA_INT_TDACON"));
}

TOKA_INT_TDACONMGR* TOKA_INT_TDACONMGR::CreateMgrRef(TComponent* prOwner, bool prCad) {
  const TLigacaoTabela w = LigacaoTabela("OKA_INT_TDACON", prCad, false, false, "", "tbOKA_INT_TDACON");
  return TDAOFactory::CriaDAO<TOKA_INT_TDACONMGR>(prOwner, w.DataModule, w.DataSet, w.Tabela, 0, tpTable,
                                                  std::string("BDREFERENCIA"));
}

void TOKA_INT_TDACONMGR::getConsulta(int prCodEmp) {
  TTextoSQL w("select D.*, C.BDDESCDACON from OKA_INT_TDACON D join OKA_BASE_TCONFDACON C on (C.BDCODCONFDACON = "
              "D.BDCODCONFDACON)");
  if (prCodEmp != 0) w << " where D.BDCODEMP = " << prCodEmp;
  w << " order by D.BDCODEMP, D.BDREFERENCIA";
  CommandText(w.Texto());
}

void TOKA_INT_TDACONMGR::getDadosExportacao(int prCodEmp) {
  TTextoSQL w("select D.* from OKA_INT_TDACON D");
  if (prCodEmp != 0) w << " where D.BDCODEMP = " << prCodEmp;
  // The reference order lets a run find the row in force at a month.
  w << " order by D.BDCODEMP, D.BDREFERENCIA";
  CommandText(w.Texto());
}

void TOKA_INT_TDACONMGR::getSelect_Edit(int prCodEmp, int prCodigo) {
  TTextoSQL w("select D.* from OKA_INT_TDACON D where D.BDCODEMP = ");
  w << prCodEmp << " and D.BDCODIGO = " << prCodigo;
  CommandText(w.Texto());
}

bool TOKA_INT_TDACONMGR::PosicionaReferencia(int prCodEmp, int prReferencia) {
  int wAntes = 0, wPrimeira = 0;
  for (First(); !Eof(); Next()) {
    if (GetCODEMP() != prCodEmp) continue;
    if (wPrimeira == 0) wPrimeira = GetRecNo();
    if (FieldByName("BDREFERENCIA").AsInteger() <= prReferencia) wAntes = GetRecNo();
  }
  if (wPrimeira == 0) return false;
  SetRecNo(wAntes > 0 ? wAntes : wPrimeira);
  return true;
}

TOKA_INT_TDCTFMGR* TOKA_INT_TDCTFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDCTFMGR>(prOwner, LigacaoTabela("OKA_INT_TDCTF", prCad, false, false, "", "tbOKA_INT_TDCTF"));
}

TOKA_INT_TDCTFMGR* TOKA_INT_TDCTFMGR::CreateMgrRef(TComponent* prOwner, bool prCad) {
  const TLigacaoTabela w = LigacaoTabela("OKA_INT_TDCTF", prCad, false, false, "", "tbOKA_INT_TDCTF");
  return TDAOFactory::CriaDAO<TOKA_INT_TDCTFMGR>(prOwner, w.DataModule, w.DataSet, w.Tabela, 0, tpTable,
                                                 std::string("BDREFERENCIA"));
}

void TOKA_INT_TDCTFMGR::getConsulta(int prCodEmp) {
  TTextoSQL w(
      "select D.BDCODEMP, D.BDCODIGO, Q.BDDESCRICAO as BDCODQUAL, L.BDDESCRICAO as BDCODLUCRO, D.BDREFERENCIA, "
      "case D.BDTPDECLARACAO when 0 then 'Original' when 1 then 'Retificadora' end as BDTPDECLARACAO, "
      "case D.BDSITUACAO when 0 then 'Normal' when 1 then 'Extinção' when 2 then 'Fusão' when 3 then "
      "'Incorporação/Incorporada' when 4 then 'Incorporação/Incorporadora' when 5 then 'Cisão Total' when 6 then "
      "'Cisão Parcial' end as BDSITUACAO, "
      "case D.BDCRIVARMCAM when 0 then 'Não se aplica' when 1 then 'Caixa' when 2 then 'Competência' when 3 then "
      "'Caixa - Elevada oscilação da taxa de câmbio' when 4 then 'Não preenchido' when 5 then 'Sem alteração do "
      "regime' end as BDCRIVARMCAM, "
      "case D.BDLEI12_973_2014 when 0 then 'Não preenchido' when 1 then 'Aplicação das disposições contidas nos arts. "
      "1º e 2º e 4º a 70' when 2 then 'Aplicação das disposições contidas nos arts. 76 a 92' when 3 then 'Não "
      "optante' end as BDLEI12_973_2014, "
      "case D.BDSITPJMESDEC when 0 then 'Não preenchido' when 1 then 'PJ teve sua inscrição no CNPJ efetivada ou "
      "entrou em atividade no mês da declaração' when 2 then 'PJ excluída do Simples no mês da declaração' when 3 "
      "then 'Surgimento de nova PJ em razão de fusão ou cisão no mês da declaração' when 4 then 'PJ não se enquadra "
      "em nenhuma das situações anteriores no mês da declaração' end as BDSITPJMESDEC, "
      "case D.BDPJINATIVA when 0 then 'Não' when 1 then 'Sim' end as BDPJINATIVA, "
      "D.BDNUMRECIBO, D.BDDTEVENTO, D.BDLEVBALANCO, D.BDCOMDEBSCP, D.BDDCTFSEMANOANT, D.BDINIATVMESDEC "
      "from OKA_INT_TDCTF D left join OKA_EMP_TTABQUALPESJUR Q on (Q.BDCODQUAL = D.BDCODQUAL) left join "
      "OKA_EMP_TTABFORLUCRO L on (L.BDCODLUCRO = D.BDCODLUCRO)");
  if (prCodEmp != 0) w << " where D.BDCODEMP = " << prCodEmp;
  w << " order by D.BDCODEMP, D.BDREFERENCIA";
  CommandText(w.Texto());
}

void TOKA_INT_TDCTFMGR::getSelect_Edit(int prCodEmp, int prCodigo) {
  TTextoSQL w("select D.* from OKA_INT_TDCTF D where D.BDCODEMP = ");
  w << prCodEmp << " and D.BDCODIGO = " << prCodigo;
  CommandText(w.Texto());
}

void TOKA_INT_TDCTFMGR::getSelectMultiEmpresaRef(const TTextoSQL& prCondicao, int prReferencia) {
  TTextoSQL w("select D.* from OKA_INT_TDCTF D where (");
  w << prCondicao << ") and D.BDREFERENCIA = coalesce((select max(X.BDREFERENCIA) from OKA_INT_TDCTF X where "
                     "X.BDCODEMP = D.BDCODEMP and X.BDREFERENCIA <= "
    << prReferencia
    << "), (select min(X.BDREFERENCIA) from OKA_INT_TDCTF X where X.BDCODEMP = D.BDCODEMP)) order by D.BDCODEMP, "
       "D.BDCODIGO";
  CommandText(w.Texto());
}

TDadosDCTFExp* TOKA_INT_TDCTFMGR::GetConfiguracaoEmpresa(int prCodEmp) {
  auto w = std::make_unique<TDadosDCTFExp>();
  w->CODEMP = prCodEmp;
  for (First(); !Eof(); Next()) {
    if (GetCODEMP() != prCodEmp) continue;
    w->ConfiguracaoValida = true;
    w->CODIGO = GetCODIGO();
    w->CODLUCRO = GetCODLUCRO();
    w->CODQUAL = GetCODQUAL();
    w->CRIVARMCAM = GetCRIVARMCAM();
    w->TPDECLARACAO = GetTPDECLARACAO();
    w->SITUACAO = GetSITUACAO();
    w->LEVBALANCO = GetLEVBALANCO();
    w->COMDEBSCP = GetCOMDEBSCP();
    w->DCTFSEMANOANT = GetDCTFSEMANOANT();
    w->INIATVMESDEC = GetINIATVMESDEC();
    w->DTEVENTO = GetDTEVENTO();
    w->NUMRECIBO = GetNUMRECIBO();
    w->BDSITPJMESDEC = GetSITPJMESDEC();
    // The row's own reference and answers: a declaration of several companies keeps each one's.
    w->REFERENCIA = GetREFERENCIA();
    w->Lei12_973_2014 = GetLEI12_973_2014();
    w->PJINATIVA = GetPJINATIVA();
    break;
  }
  return w.release();
}

}  // namespace escrita
