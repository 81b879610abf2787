#include "export/iss/uExportacaoISSIPMDBMGR.h"

#include <memory>
#include <vector>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoISSIPMDBMGR_ {
const char* const cNomeIPM = "IPM";
// Blank-filled on the left to n characters (a longer value stays whole).
std::string LpadIPM(const std::string& s, int n) {
  const int c = Utf8Length(s);
  return c >= n ? s : std::string(n - c, ' ') + s;
}
std::string ZpadIPM(const std::string& s, int n) { return TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(s, n, '0'); }
// A CPF (11 digits) is a person, anything else a company.
std::string PessoaIPM(const std::string& prDoc) { return ";" + std::string(iss::Digitos(prDoc).size() == 11 ? "F" : "J"); }
// Letters (accented too), digits and blanks only.
std::string SemEspeciaisIPM(const std::string& s) {
  std::string w;
  for (unsigned char c : s)
    if (c >= 0x80 || std::isalnum(c) || c == ' ') w += static_cast<char>(c);
  return w;
}
std::string DataIPM(TField& f) { return f.IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", f.AsDateTime()); }
}  // namespace uExportacaoISSIPMDBMGR_
using namespace uExportacaoISSIPMDBMGR_;

TExportacaoISSIPMMGR* TExportacaoISSIPMMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSIPMMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoISSIPMMGR::Inicializa() {
  const bool w = TExportacoesMunicipaisDBMGR::Inicializa();
  FExpST = false;
  return w;
}

std::string TExportacaoISSIPMMGR::GetValorCur(Currency prValor, int prTamanho) {
  return StringReplace(ZpadIPM(iss::Valor2(prValor), prTamanho), ",", ".", {rfReplaceAll});
}

std::string TExportacaoISSIPMMGR::GetSQL() const {
  const std::string wIni = "'" + GetDataIni()->GetData_Americano() + "'", wFim = "'" + GetDataFim()->GetData_Americano() + "'";
  std::string wW = "where s.bdcodemp in " + GetWhereInEmp() + " and s.bddataemissao between " + wIni + " and " + wFim;
  if (GetTipoLancIndex() == 1) wW += " and s.bdtiplan = 0";
  if (GetTipoLancIndex() == 2) wW += " and s.bdtiplan = 1";
  const std::string wCodCidExp =
      " case TCE.BDDESCTIPOEXPCODCID when 'IBGE' then %.BDCODIBGE when 'Federal' then %.BDCODFED else 0 end BDCODCIDEXP";
  std::vector<std::string> w;
  w.push_back(
      "select M.* from (select m.BDCODEMP, m.BDREFLAN, m.BDTIPLAN, m.BDDATAEMISSAO, m.BDNUMDOCINI, m.BDCHAVE, "
      "m.BDVALORNOTA, m.BDCODTIPODOCEXP, m.BDCODCID, m.BDCODTER, m.BDCODTPNFEXP, m.BDTIPONFEXP, mun.BDCODMUNATVM, "
      "si.BDALIQREDISSSER, si.BDBCISSSER, tri.BDCODSITEXP, sri.BDTRIBUTAISS, si.BDORDEM, ret.BDISSRET, t.BDNOMETER, "
      "t.BDLOGRTER, t.BDFONETER, t.BDFAXTER, t.BDDDDTER, t.BDDDDFAXTER, t.BDNUMTER, t.BDENDTER, t.BDCGCTER, "
      "cid.BDNOMCID, uf.BDSIGLAUF, t.BDCEPTER, t.BDBAITER, case when si.BDOBSERVACAO is not null and trim(si.BDOBSERVACAO) "
      "<> '' then si.BDOBSERVACAO else obs.BDNOMEOBS end BDNOMEOBS," +
      StringReplace(wCodCidExp, "%", "CIDSER", {rfReplaceAll}) +
      ", 'FALSE' BDREDZ, cast(0 as numeric(18, 4)) BDSTICMS from ("
      "select s.*, docipm.BDCODTIPODOCEXP, case when upper(trim(tpnf.BDTIPONF)) in ('C', 'E', 'X', 'N') then "
      "upper(trim(tpnf.BDTIPONF)) else 'E' end BDCODTPNFEXP, tpnf.BDCODTPNFEXP BDTIPONFEXP from OKA_EMP_TMOVSER s "
      "join OKA_EMP_TMOVSERCABIPM cabipm on (cabipm.BDCODEMP = s.BDCODEMP and cabipm.BDCHAVE = s.BDCHAVE) "
      "join OKA_BASE_TTABTIPODOCIPM docipm on (docipm.BDTIPODOC = cabipm.BDTIPODOC) "
      "left join OKA_BASE_TTABTPNF tpnf on (tpnf.BDCODTPNF = s.BDCODTPNF) " + wW + ") m "
      "left join OKA_EMP_TMOVSERITENS si on (si.BDCODEMP = m.BDCODEMP and si.BDCHAVE = m.BDCHAVE) "
      "join TATVMUNICIPAL mun on (mun.BDCODATVM = si.BDCODATVM) "
      "join OKA_EMP_TMOVSERIPM sri on (sri.BDCODEMP = m.BDCODEMP and sri.BDCHAVE = m.BDCHAVE and sri.BDORDEM = si.BDORDEM) "
      "join OKA_BASE_TTABSITTRIBIPM tri on (tri.BDCODSIT = sri.BDCODSIT) "
      "left join OKA_EMP_TMOVSERRET ret on (ret.BDCODEMP = m.BDCODEMP and ret.BDCHAVE = m.BDCHAVE) "
      "left join VW_TTERCEIRO t on (t.BDCODTER = m.BDCODTER) join TCIDADE cid on (cid.BDCODCID = t.BDCODCID) "
      "join TCIDADE CIDSER on (CIDSER.BDCODCID = m.BDCODCID) "
      "left join OKA_BASE_TTABTIPOEXPCODCID TCE on (TCE.BDCODTIPOEXPCODCID = CIDSER.BDCODTIPOEXPCODCID) "
      "join TUF uf on (uf.BDCODUF = t.BDCODUF) left join OKA_BASE_TOBSERVACAO obs on (obs.BDCODOBS = si.BDCODOBS)");
  if (FNaoExpParticipantesLuizAlves) w.push_back(" where not (cid.BDCODIBGE = 4210001 and cid.BDCODUF = 24)");
  if (FExpServRedZ) {
    w.push_back(
        " union all select RED.BDCODEMP, RED.BDREFLAN, 0, RED.BDDATAREDZ, cast(RED.BDNUMCUPFIN as varchar(20)), RED.BDCHAVE, "
        "(select sum(v.BDVLRCONTAB) from OKA_EMP_TREDZVARCFOP v where v.BDCODEMP = RED.BDCODEMP and v.BDCHAVE = RED.BDCHAVE), "
        "DOC.BDCODTIPODOCEXP, EMP.BDCODCID, VC.BDCODTER, 'E', cast(null as integer), ATV.BDCODMUNATVM, AQISS.BDALIQISS, "
        "AQISS.BDBASEISS, '00', 'S', AQISS.BDORDEMISS, 0, T.BDNOMETER, T.BDLOGRTER, T.BDFONETER, T.BDFAXTER, T.BDDDDTER, "
        "T.BDDDDFAXTER, T.BDNUMTER, T.BDENDTER, '00000000000000', CID.BDNOMCID, UF.BDSIGLAUF, T.BDCEPTER, T.BDBAITER, '', " +
        StringReplace(StringReplace(wCodCidExp, "%", "CIDRED", {rfReplaceAll}), " BDCODCIDEXP", "", {}) +
        ", 'TRUE', RED.BDSTICMS from OKA_EMP_TREDZ RED "
        "join VW_EMPRESAS_REF_ATUAL EMP on (EMP.BDCODEMP = RED.BDCODEMP) "
        "join OKA_EMP_TREDZVARALIQISS AQISS on (AQISS.BDCODEMP = RED.BDCODEMP and AQISS.BDCHAVE = RED.BDCHAVE) "
        "left join OKA_EMP_TREDZVARCFOP VC on (VC.BDCODEMP = RED.BDCODEMP and VC.BDCHAVE = RED.BDCHAVE and "
        "VC.BDORDEMVARCFOP = 1) "
        "join TATVMUNICIPAL ATV on (ATV.BDCODATVM = " + IntToStr(FCodAtvm) + ") "
        "join OKA_BASE_TTABTIPODOCIPM DOC on (DOC.BDTIPODOC = " + IntToStr(FTipoDoc) + ") "
        "left join VW_TTERCEIRO T on (T.BDCODTER = VC.BDCODTER) left join TCIDADE CID on (CID.BDCODCID = T.BDCODCID) "
        "left join TUF UF on (UF.BDCODUF = T.BDCODUF) join TCIDADE CIDRED on (CIDRED.BDCODCID = EMP.BDCODCID) "
        "left join OKA_BASE_TTABTIPOEXPCODCID TCE on (TCE.BDCODTIPOEXPCODCID = CIDRED.BDCODTIPOEXPCODCID) "
        "where RED.BDCODEMP in " + GetWhereInEmp() + " and RED.BDDATAREDZ between " + wIni + " and " + wFim +
        " and (AQISS.BDBASEISS > 0)" +
        (FNaoExpParticipantesLuizAlves ? " and not (coalesce(CID.BDCODIBGE, 0) = 4210001 and CID.BDCODUF = 24)" : ""));
  }
  w.push_back(") M order by M.BDCODEMP, M.BDREFLAN, M.BDTIPLAN, M.BDDATAEMISSAO, M.BDNUMDOCINI, M.BDREDZ, M.BDCHAVE, M.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoISSIPMMGR::AvisaDocumentosFora() {
  const std::string wIni = "'" + GetDataIni()->GetData_Americano() + "'", wFim = "'" + GetDataFim()->GetData_Americano() + "'";
  std::string wW = "where s.BDCODEMP in " + GetWhereInEmp() + " and s.BDDATAEMISSAO between " + wIni + " and " + wFim;
  if (GetTipoLancIndex() == 1) wW += " and s.BDTIPLAN = 0";
  if (GetTipoLancIndex() == 2) wW += " and s.BDTIPLAN = 1";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(
      "select s.BDCODEMP, s.BDNUMDOCINI, doc.BDTIPODOC, t.BDCODTER, cid.BDCODCID BDCIDTER, uf.BDCODUF BDUFTER, "
      "cidser.BDCODCID BDCIDSER, (select count(*) from OKA_EMP_TMOVSERITENS i left join TATVMUNICIPAL a on a.BDCODATVM = "
      "i.BDCODATVM where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE and a.BDCODATVM is null) BDSEMATIVIDADE, "
      "(select count(*) from OKA_EMP_TMOVSERITENS i left join OKA_EMP_TMOVSERIPM p on (p.BDCODEMP = i.BDCODEMP and "
      "p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM) left join OKA_BASE_TTABSITTRIBIPM r on r.BDCODSIT = p.BDCODSIT "
      "where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE and r.BDCODSIT is null) BDSEMSITUACAO, "
      "(select count(*) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) BDITENS "
      "from OKA_EMP_TMOVSER s left join OKA_EMP_TMOVSERCABIPM cab on (cab.BDCODEMP = s.BDCODEMP and cab.BDCHAVE = s.BDCHAVE) "
      "left join OKA_BASE_TTABTIPODOCIPM doc on (doc.BDTIPODOC = cab.BDTIPODOC) "
      "left join VW_TTERCEIRO t on (t.BDCODTER = s.BDCODTER) left join TCIDADE cid on (cid.BDCODCID = t.BDCODCID) "
      "left join TUF uf on (uf.BDCODUF = t.BDCODUF) left join TCIDADE cidser on (cidser.BDCODCID = s.BDCODCID) " + wW +
      " order by s.BDCODEMP, s.BDCHAVE");
  for (q->First(); !q->Eof(); q->Next()) {
    std::string f;
    if (q->FN("BDTIPODOC").IsNull())
      f = "sem o tipo de documento do IPM";
    else if (q->FN("BDITENS").AsInteger() == 0)
      f = "sem itens";
    else if (q->FN("BDSEMATIVIDADE").AsInteger() > 0)
      f = "item sem atividade municipal";
    else if (q->FN("BDSEMSITUACAO").AsInteger() > 0)
      f = "item sem a situação tributária do IPM";
    else if (q->FN("BDCODTER").IsNull())
      f = "participante não cadastrado";
    else if (q->FN("BDCIDTER").IsNull() || q->FN("BDUFTER").IsNull())
      f = "cidade do participante não informada";
    else if (q->FN("BDCIDSER").IsNull())
      f = "cidade da prestação do serviço não informada";
    if (!f.empty())
      AddInformativo("Empresa: " + q->FN("BDCODEMP").AsString() + ", documento: " + Trim(q->FN("BDNUMDOCINI").AsString()) +
                         " - não exportado no IPM: " + f + ".",
                     cNomeIPM);
  }
}

// ---- records

std::string TExportacaoISSIPMMGR::Inicio20(TSQLMGR& q) {
  const bool wRedZ = UpperCase(Trim(q.FN("BDREDZ").AsString())) == "TRUE";
  const bool wTomado = q.FN("BDTIPLAN").AsInteger() != 0;
  const std::string wEmp = GetDaoEmpresa()->FN("BDCNPJEMP").AsString(), wTer = q.FN("BDCGCTER").AsString();
  const int r = q.FN("BDREFLAN").AsInteger();
  char wRef[16];
  snprintf(wRef, sizeof wRef, "%02d/%04d", r % 100, r / 100);
  return std::string(";") + (wTomado ? "2" : "1") + ";" +
         (wRedZ ? std::string("02") : LpadIPM(Trim(q.FN("BDTIPONFEXP").AsString()), 2)) + ";" +
         ZpadIPM(Trim(q.FN("BDNUMDOCINI").AsString()), 15) + ";" + LpadIPM(wRef, 7) + PessoaIPM(wEmp) + ";" +
         LpadIPM(iss::Digitos(wTomado ? wTer : wEmp), 14) + (wRedZ ? std::string(";F") : PessoaIPM(wTer)) + ";" +
         LpadIPM(iss::Digitos(wTomado ? wEmp : wTer), 14);
}

std::string TExportacaoISSIPMMGR::Tipo10(TSQLMGR& q) {
  const bool wRedZ = UpperCase(Trim(q.FN("BDREDZ").AsString())) == "TRUE";
  const Currency v = wRedZ && Trim(q.FN("BDCODTIPODOCEXP").AsString()) != "08" ? q.FN("BDBCISSSER").AsCurrency()
                                                                               : q.FN("BDVALORNOTA").AsCurrency();
  const std::string e = Trim(GetDaoEmpresa()->FN("BDCODENQFED").AsString());
  return "10" + Inicio20(q) + ";" + LpadIPM(DataIPM(q.FN("BDDATAEMISSAO")), 10) + ";" + GetValorCur(v, 18) + ";" +
         LpadIPM(Trim(q.FN("BDCODTPNFEXP").AsString()), 1) + ";" + LpadIPM(SemEspeciaisIPM(q.FN("BDNOMEOBS").AsString()), 100) +
         ";" + ((e == "1" || e == "2") && !wRedZ ? "S" : "N") + ";";
}

std::string TExportacaoISSIPMMGR::Tipo20(TSQLMGR& q) {
  return "20" + Inicio20(q) + ";" +
         (FExpST ? ZpadIPM("9999", 7) : ZpadIPM(iss::Digitos(q.FN("BDCODMUNATVM").AsString()), 7)) + ";" +
         GetValorCur(FExpST ? Currency() : q.FN("BDALIQREDISSSER").AsCurrency(), 6) + ";" +
         GetValorCur(FExpST ? Currency() : q.FN("BDBCISSSER").AsCurrency(), 18) + ";" +
         GetValorCur(FExpST ? q.FN("BDSTICMS").AsCurrency() : Currency(), 18) + ";" +
         GetValorCur(q.FN("BDISSRET").AsCurrency(), 18) + ";" + ZpadIPM(Trim(q.FN("BDCODCIDEXP").AsString()), 7) + ";" +
         (FExpST ? std::string("99") : ZpadIPM(Trim(q.FN("BDCODSITEXP").AsString()), 2)) + ";" +
         (Trim(q.FN("BDTRIBUTAISS").AsString()).empty() ? "N" : "S") + ";";
}

std::string TExportacaoISSIPMMGR::Tipo30(TSQLMGR& q) {
  const bool wRedZ = UpperCase(Trim(q.FN("BDREDZ").AsString())) == "TRUE";
  const std::string wFone = Trim(q.FN("BDFONETER").AsString()), wFax = Trim(q.FN("BDFAXTER").AsString());
  return "30" + (wRedZ ? std::string(";F") : PessoaIPM(q.FN("BDCGCTER").AsString())) + ";" +
         LpadIPM(iss::Digitos(q.FN("BDCGCTER").AsString()), 14) + ";" + LpadIPM(q.FN("BDNOMETER").AsString(), 40) + ";" +
         LpadIPM(q.FN("BDLOGRTER").AsString(), 40) + ";" + LpadIPM(q.FN("BDNUMTER").AsString(), 6) + ";" +
         LpadIPM(q.FN("BDENDTER").AsString(), 20) + ";" + LpadIPM(q.FN("BDBAITER").AsString(), 20) + ";" +
         LpadIPM(q.FN("BDNOMCID").AsString(), 30) + ";" + LpadIPM(q.FN("BDSIGLAUF").AsString(), 2) + ";" +
         ZpadIPM(Trim(iss::Digitos(q.FN("BDCEPTER").AsString())), 8) + ";" +
         (wFone != "-" && !wFone.empty() ? LpadIPM(Trim(q.FN("BDDDDTER").AsString()) + " " + wFone, 12) : std::string(12, ' ')) +
         ";" + (wFax != "-" && !wFax.empty() ? LpadIPM(Trim(q.FN("BDDDDFAXTER").AsString()) + " " + wFax + ";", 12)
                                            : LpadIPM(";", 12));
}

void TExportacaoISSIPMMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  if (FStatusProgresso) FStatusProgresso->setSecondaryStatusLabel("Buscando dados iniciais IPM");
  FNaoExpParticipantesLuizAlves = GetCheckMarcado(prObj.FckNaoExpParticipantesLuizAlves);
  if (prObj.FckExpServRedZ) FExpServRedZ = prObj.FckExpServRedZ->Checked();
  FTipoDoc = prObj.FedTipoDoc ? StrToIntDef(Trim(prObj.FedTipoDoc->Text()), 0) : 0;
  FCodAtvm = prObj.FedCODATVM ? StrToIntDef(Trim(prObj.FedCODATVM->Text()), 0) : 0;
  FRefAtu.clear();
  AvisaDocumentosFora();
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(GetSQL());
  int n = 0;
  for (q->First(); !q->Eof(); q->Next()) ++n;
  if (FStatusProgresso) {
    FStatusProgresso->setSecondaryStatusLabel(cNomeIPM);
    FStatusProgresso->setSecondaryMaxProgress(n);
  }
  auto Chave = [&] {
    return q->FN("BDCODEMP").AsString() + "|" + q->FN("BDREFLAN").AsString() + "|" + IntToStr(q->FN("BDTIPLAN").AsInteger() != 0);
  };
  // The rows of one document (an entry's items, a coupon's rates) follow one another.
  auto Documento = [&] { return q->FN("BDCODEMP").AsString() + "|" + q->FN("BDCHAVE").AsString() + "|" + q->FN("BDREDZ").AsString(); };
  int i = 0;
  q->First();
  while (!q->Eof()) {
    if (FStatusProgresso && FStatusProgresso->getCancel()) {
      GetArquivoExp().Clear();
      break;
    }
    FEmpAtu = q->FN("BDCODEMP").AsString();
    FRefAtu = q->FN("BDREFLAN").AsString();
    const bool wTomado = q->FN("BDTIPLAN").AsInteger() != 0;
    const std::string wBloco = Chave();
    if (GetDaoEmpresa()) GetDaoEmpresa()->SearchKey("BDCODEMP", {Variant(q->FN("BDCODEMP").AsInteger())});
    GetArquivoExp().Add(Tipo10(*q));
    const std::string wDoc = Documento();
    GetArquivoExp().Add(Tipo20(*q));
    for (q->Next(), ++i; !q->Eof() && Documento() == wDoc; q->Next(), ++i) GetArquivoExp().Add(Tipo20(*q));
    // Back on the document's last row (at the end the cursor stays on it).
    if (!q->Eof()) q->Prior();
    const bool wRedZ = UpperCase(Trim(q->FN("BDREDZ").AsString())) == "TRUE";
    if (wRedZ && q->FN("BDSTICMS").AsCurrency() > Currency() && Trim(q->FN("BDCODTIPODOCEXP").AsString()) == "08") {
      FExpST = true;
      GetArquivoExp().Add(Tipo20(*q));
      FExpST = false;
    }
    GetArquivoExp().Add(Tipo30(*q));
    q->Next();
    if (FStatusProgresso) {
      FStatusProgresso->setSecondaryStatusProgress(i);
      if (i % 5 == 0) FStatusProgresso->ProcessMessages();
    }
    if (GetArquivoExp().Count() > 0 && (q->Eof() || Chave() != wBloco)) {
      GravaArquivoExp(GetNomeArquivo(wTomado ? "IPM_T" : "IPM_E", "txt", false));
      GetArquivoExp().Clear();
    }
  }
  SetFreeComponentes();
}

}  // namespace escrita
