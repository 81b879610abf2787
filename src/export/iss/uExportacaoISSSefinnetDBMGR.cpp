#include "export/iss/uExportacaoISSSefinnetDBMGR.h"

#include <memory>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoISSSefinnetDBMGR_ {
const char* const cNomeSefinnet = "SEFINNET";
// The forms of the fields: the cut keeps the leftmost characters.
std::string CorteSef(const std::string& s, int n) { return Utf8Length(s) > n ? s.substr(0, Utf8Offset(s, n)) : s; }
std::string TextoSef(const std::string& v, int n) { return iss::BrancosDireita(Trim(v), n); }
std::string SemSinaisSef(const std::string& v, int n) { return iss::BrancosDireita(Trim(TString_KVT::GetTiraTodosSinais(v)), n); }
std::string NumeroSef(const std::string& v, int n) {
  const std::string s = Trim(TString_KVT::GetTiraTodosSinais(Trim(v)));
  const int c = Utf8Length(s);
  return CorteSef(c >= n ? s : std::string(n - c, '0') + s, n);
}
std::string ValorSef(Currency v, int n) { return NumeroSef(iss::Valor2(v < Currency() ? -v : v), n); }
std::string DataSef(TField& f, const char* prFormato, int n) {
  return f.IsNull() ? std::string(n, ' ') : FormatDateTime(prFormato, f.AsDateTime());
}
std::string TxtSef(TSQLMGR& q, const char* c, int n) { return TextoSef(q.FN(c).AsString(), n); }
std::string SinSef(TSQLMGR& q, const char* c, int n) { return SemSinaisSef(q.FN(c).AsString(), n); }
std::string NumSef(TSQLMGR& q, const char* c, int n) { return NumeroSef(q.FN(c).AsString(), n); }
std::string NumSef(TSQLMGR& q, const std::string& c, int n) { return NumeroSef(q.FN(c).AsString(), n); }
std::string VlrSef(TSQLMGR& q, const char* c, int n) { return ValorSef(q.FN(c).AsCurrency(), n); }
// The ISS indicator as the files write it.
std::string IndissSef(TSQLMGR& q) {
  if (q.FN("BDINDICADORISS").IsNull()) return " ";
  switch (q.FN("BDINDICADORISS").AsInteger()) {
    case 0: return "0";
    case 1: return "1";
    case 2: return "6";
    default: return " ";
  }
}
// A person by the 11 digits of a CPF; anything else is a company.
bool PessoaFisicaSef(const std::string& prDoc) { return iss::Digitos(prDoc).size() == 11; }
std::string LinhasSef(const std::vector<std::string>& l) {
  std::string t;
  for (const std::string& x : l) t += x + "\n";
  return t;
}
// A keyed list: each key once, the records in the order they were built.
struct TListaChaveSef {
  std::vector<std::string> Chaves, Registros;
  bool Tem(const std::string& k) const {
    for (const std::string& c : Chaves)
      if (c == k) return true;
    return false;
  }
  void Add(const std::string& k, const std::string& r) {
    Chaves.push_back(k);
    Registros.push_back(r);
  }
};
}  // namespace uExportacaoISSSefinnetDBMGR_
using namespace uExportacaoISSSefinnetDBMGR_;

TExportacaoSefinnetMGR* TExportacaoSefinnetMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoSefinnetMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoSefinnetMGR::Inicializa() {
  const bool w = TExportacoesMunicipaisDBMGR::Inicializa();
  FTipoExp = TipoExp::DES;
  FTotais.clear();
  return w;
}

int TExportacaoSefinnetMGR::GetcbTipoExportacao() const {
  return FcbTipoExportacaoObj ? FcbTipoExportacaoObj->ItemIndex() : 0;
}

TipoExp TExportacaoSefinnetMGR::GetTipoExp() const {
  const int i = GetcbTipoExportacao();
  return i >= 1 && i <= 4 ? static_cast<TipoExp>(i) : TipoExp::DES;
}

const char* TExportacaoSefinnetMGR::NomeTipo() const {
  switch (FTipoExp) {
    case TipoExp::GIF_PJ: return "GIFPJ_FLORIANOPOLIS_";
    case TipoExp::GIF_ST: return "GIFST_FLORIANOPOLIS_";
    case TipoExp::GIF_AJUSTE: return "GIFAJ_FLORIANOPOLIS_";
    case TipoExp::GIF_SS: return "GIFSS_FLORIANOPOLIS_";
    default: return "DES_FLORIANOPOLIS_";
  }
}

std::string TExportacaoSefinnetMGR::NomeArquivo() const { return GetNomeArquivo(NomeTipo(), "txt", FTipoExp == TipoExp::GIF_SS); }

std::string TExportacaoSefinnetMGR::FormataListaNotas(const std::string& prLista, std::vector<std::string>* prForaDaLista) {
  std::vector<long long> n;
  for (size_t a = 0; a < prLista.size();) {
    const size_t b = std::min(prLista.find(',', a), prLista.size());
    const std::string v = Trim(prLista.substr(a, b - a));
    a = b + 1;
    if (v.empty()) continue;
    const bool wInteiro = v.size() <= 18 && v.find_first_not_of("0123456789") == std::string::npos;
    if (wInteiro)
      n.push_back(std::stoll(v));
    else if (prForaDaLista)
      prForaDaLista->push_back(v);
  }
  std::string w;
  for (size_t i = 0; i < n.size();) {
    size_t j = i;
    while (j + 1 < n.size() && n[j + 1] == n[j] + 1) ++j;
    if (!w.empty()) w += ",";
    if (j == i)
      w += std::to_string(n[i]);
    else if (j == i + 1 && j + 1 == n.size())
      w += std::to_string(n[i]) + "," + std::to_string(n[j]);
    else
      w += std::to_string(n[i]) + "-" + std::to_string(n[j]);
    i = j + 1;
  }
  return w;
}

std::string TExportacaoSefinnetMGR::Lista(const std::string& prLista) {
  std::vector<std::string> wFora;
  const std::string w = FormataListaNotas(prLista, &wFora);
  for (const std::string& f : wFora)
    AddAviso("Empresa: " + FEmpAtu + ", nota " + f + " - número não inteiro, deixado fora da lista de notas do " +
             cNomeSefinnet + ".");
  return w;
}

std::string TExportacaoSefinnetMGR::GetSQL(const std::string& prWhere) {
  const bool wGif = FTipoExp != TipoExp::DES;
  const bool wSS = FTipoExp == TipoExp::GIF_SS;
  std::vector<std::string> w;
  const std::string wAliq =
      wGif ? "case when coalesce(ser.BDALIQREDISSSER, 0) = 0 then coalesce(ser.BDALIQATVM, 0) else ser.BDALIQREDISSSER end"
           : "coalesce(ser.BDALIQREDISSSER, 0)";
  w.push_back(
      "select ser.BDCODEMP, ser.BDCHAVE, ser.BDCODTER, ser.BDTIPLAN, ser.BDSERIE, ser.BDESPECIE, ser.BDREFLAN, "
      "ser.BDDATAEMISSAO, ser.BDNUMDOCINI, ser.BDNUMDOCFIM, ser.BDCODTPNF, ser.BDVLRCONTAB, ser.BDBCISSSER, "
      "ser.BDIDCNAE, ser.BDCODMUNATVM, " + wAliq + " BDALIQREDISSSER, cast(ser.BDBCISSSER * " + wAliq +
      " / 100 as numeric(18, 2)) BDVLRISS, (select first 1 i2.BDOBSERVACAO from OKA_EMP_TMOVSERITENS i2 where "
      "i2.BDCODEMP = ser.BDCODEMP and i2.BDCHAVE = ser.BDCHAVE order by i2.BDORDEM) BDOBSERVACAO, "
      "emp.BDCNPJEMP, emp.BDDESCCARTEMP, emp.BDIMEMP, emp.BDIEEMP, emp.BDNOMEMP, emp.BDNOMFANEMP BDAPEEMP, "
      "emp.BDENDEMP, emp.BDNUMEMP, emp.BDCOMPLEMP, emp.BDBAIEMP, emp.BDCEPEMP, emp.BDDDDEMP, emp.BDFONEEMP, "
      "emp.BDFAXEMP, emp.BDEMAILEMP, cidEmp.BDNOMCID BDNOMCIDEMP, ufEmp.BDSIGLAUF BDSIGLAUFEMP, "
      "graf.BDCGCGRA, graf.BDNOMEGRA, graf.BDAPELIDOGRA, graf.BDIMGRA, graf.BDENDGRA, graf.BDNUMGRA, "
      "graf.BDCOMGRA BDCOMPGRA, graf.BDBAIGRA, graf.BDCEPGRA, graf.BDDDDGRA, graf.BDFONEGRA, "
      "cidGraf.BDNOMCID BDNOMCIDGRA, ufGraf.BDSIGLAUF BDSIGLAUFGRA, "
      "ter.BDCGCTER, ter.BDNOMETER, ter.BDAPELIDOTER, ter.BDIMTER, ter.BDENDTER, ter.BDNUMTER, ter.BDCOMPTER, "
      "ter.BDBAITER, ter.BDCEPTER, ter.BDDDDTER, ter.BDFONETER, cidTer.BDNOMCID BDNOMCIDTER, "
      "ufTer.BDSIGLAUF BDSIGLAUFTER, tal.BDCHAVE BDCHAVETAL, tal.BDSERIE BDSERIETAL, tal.BDAUTORIZ BDAUTORIZTAL, "
      "tal.BDNUMDOCINI BDNUMDOCINITAL, tal.BDNUMDOCFIM BDNUMDOCFIMTAL, ret.BDISSRET, cfps.BDCODCFPS, "
      "cst.BDCODCST, tp.BDCODTPNFEXP, iss.BDINDICADORISS from (");
  // The entry's booklet, or the booklet of its species and series whose range holds its last number.
  w.push_back(
      "  select g.*, coalesce(g.BDCHAVETALONSER, (select first 1 t.BDCHAVE from OKA_EMP_TMOVTALONSER t where "
      "t.BDCODEMP = g.BDCODEMP and t.BDESPECIE = g.BDESPECIE and t.BDSERIE = g.BDSERIE and g.BDULTIMO is not null "
      "and t.BDNUMDOCINI <= g.BDULTIMO and t.BDNUMDOCFIM >= g.BDULTIMO order by t.BDCHAVE)) BDCHAVETALON from (");
  w.push_back(
      "    select s.BDCODEMP, s.BDCHAVE, s.BDCODTER, s.BDTIPLAN, s.BDSERIE, s.BDESPECIE, s.BDREFLAN, s.BDDATAEMISSAO, "
      "s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDCODTPNF, m.BDCHAVETALON BDCHAVETALONSER, case when trim(coalesce(s.BDNUMDOCFIM, "
      "s.BDNUMDOCINI)) similar to '[0-9]{1,15}' then cast(trim(coalesce(s.BDNUMDOCFIM, s.BDNUMDOCINI)) as numeric(15, 0)) "
      "end BDULTIMO, sum(itens.BDVLRCONTAB) BDVLRCONTAB, sum(itens.BDBCISSSER) BDBCISSSER, itens.BDALIQREDISSSER, "
      "atv.BDIDCNAE, atv.BDCODMUNATVM, atv.BDALIQATVM from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, wSS);
  w.push_back(
      "    ) s join OKA_EMP_TMOVSER m on (m.BDCODEMP = s.BDCODEMP and m.BDCHAVE = s.BDCHAVE) "
      "left join OKA_EMP_TMOVSERITENS itens on (itens.BDCODEMP = s.BDCODEMP and itens.BDCHAVE = s.BDCHAVE) "
      "left join TATVMUNICIPAL atv on (atv.BDCODATVM = itens.BDCODATVM) "
      "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19");
  w.push_back("  ) g) ser ");
  w.push_back("left join OKA_EMP_TMOVSERRET ret on (ret.BDCODEMP = ser.BDCODEMP and ret.BDCHAVE = ser.BDCHAVE) ");
  if (FTipoExp == TipoExp::GIF_PJ || FTipoExp == TipoExp::GIF_ST || FTipoExp == TipoExp::GIF_AJUSTE)
    w.push_back("join OKA_EMP_TMOVSERINDISS iss on (iss.BDCODEMP = ser.BDCODEMP and iss.BDCHAVE = ser.BDCHAVE and "
                "iss.BDINDICADORISS = " + IntToStr(GetcbTipoExportacao() - 1) + ") ");
  else
    w.push_back("left join OKA_EMP_TMOVSERINDISS iss on (iss.BDCODEMP = ser.BDCODEMP and iss.BDCHAVE = ser.BDCHAVE) ");
  w.push_back(
      "left join OKA_BASE_TCST cst on (cst.BDID = iss.BDIDCST) left join OKA_BASE_TCFPS cfps on (cfps.BDID = iss.BDIDCFPS) "
      "left join OKA_BASE_TTABTPNF tp on (tp.BDCODTPNF = ser.BDCODTPNF) "
      "left join TEMPRESAS emp on (emp.BDCODEMP = ser.BDCODEMP) left join TCIDADE cidEmp on (cidEmp.BDCODCID = emp.BDCODCID) "
      "left join TUF ufEmp on (ufEmp.BDCODUF = coalesce(emp.BDCODUF, cidEmp.BDCODUF)) "
      "left join OKA_EMP_TMOVTALONSER tal on (tal.BDCODEMP = ser.BDCODEMP and tal.BDCHAVE = ser.BDCHAVETALON) "
      "left join OKA_BASE_TGRAFICA graf on (graf.BDCODGRA = tal.BDCODGRA) "
      "left join TCIDADE cidGraf on (cidGraf.BDCODCID = graf.BDCODCID) left join TUF ufGraf on (ufGraf.BDCODUF = cidGraf.BDCODUF) "
      "left join VW_TTERCEIRO ter on (ter.BDCODTER = ser.BDCODTER) left join TCIDADE cidTer on (cidTer.BDCODCID = ter.BDCODCID) "
      "left join TUF ufTer on (ufTer.BDCODUF = ter.BDCODUF) ");
  std::string wCond;
  if (FNaoExpRPA)
    wCond = "not exists (select 1 from TOL_OKA_EMP_TSERAUTOFOLHA tol where tol.BDCODEMP = ser.BDCODEMP and "
            "tol.BDCHAVEYK = ser.BDCHAVE)";
  if (!prWhere.empty()) wCond += (wCond.empty() ? "" : " and ") + prWhere;
  if (!wCond.empty()) w.push_back("where " + wCond + " ");
  w.push_back("order by ser.BDCODEMP, ser.BDREFLAN, ser.BDDATAEMISSAO, ser.BDNUMDOCINI, ser.BDCHAVE, ser.BDCODMUNATVM, "
              "ser.BDALIQREDISSSER");
  return LinhasSef(w);
}

std::string TExportacaoSefinnetMGR::GetSQLAjustes() {
  return "select aju.BDCHAVEAJISSFLO, aju.BDDATAEMISSAO, aju.BDESPECIE, aju.BDSERIE, aju.BDNRDOC, aju.BDVLRCOMPENSACAO, "
         "aju.BDVLRRETFONTE, emp.BDCNPJEMP, emp.BDIMEMP, cfps.BDCODCFPS, cst.BDCODCST from OKA_EMP_TMOVSER_AJISSFLO aju "
         "join TEMPRESAS emp on (emp.BDCODEMP = aju.BDCODEMP) left join OKA_BASE_TCFPS cfps on (cfps.BDID = aju.BDIDCFPS) "
         "left join OKA_BASE_TCST cst on (cst.BDID = aju.BDIDCST) where aju.BDCODEMP = " +
         IntToStr(StrToIntDef(FEmpAtu, 0)) + " and aju.BDDATAEMISSAO between " + FDataIni + " and " + FDataFin +
         " order by aju.BDCHAVEAJISSFLO";
}

std::string TExportacaoSefinnetMGR::GetSQLTalonarios() {
  return "select tal.BDCHAVE BDCHAVETAL, tal.BDSERIE BDSERIETAL, tal.BDAUTORIZ BDAUTORIZTAL, tal.BDNUMDOCINI "
         "BDNUMDOCINITAL, tal.BDNUMDOCFIM BDNUMDOCFIMTAL, emp.BDCNPJEMP, emp.BDIMEMP, graf.BDCGCGRA, graf.BDIMGRA from "
         "OKA_EMP_TMOVTALONSER tal join TEMPRESAS emp on (emp.BDCODEMP = tal.BDCODEMP) left join OKA_BASE_TGRAFICA graf "
         "on (graf.BDCODGRA = tal.BDCODGRA) where tal.BDCODEMP = " + IntToStr(StrToIntDef(FEmpAtu, 0)) +
         " and tal.BDDTAUTORIZ <= " + FDataIni + " and tal.BDDTVAL >= " + FDataFin + " order by tal.BDCHAVE";
}

std::string TExportacaoSefinnetMGR::GetSQLSocios() {
  const std::string wFim = "'" + GetDataFim()->GetData_Americano() + "'";
  return "select soc.BDCODEMP, soc.BDCODSOC, soc.BDREFSOC, soc.BDDATAENTSOC, soc.BDCGCCEISOC, soc.BDNOMSOC, r.BDCODCBO, "
         "case r.BDGRAUINST when 8 then 1 when 6 then 2 else 3 end BDGRAUINST from TEMPRESAS emp "
         "join VW_EMPRESAS_TSOC_REF soc on (soc.BDCODEMP = emp.BDCODEMP) "
         "left join EMPRESAS_TSOC_REF r on (r.BDCODEMP = soc.BDCODEMP and r.BDCODSOC = soc.BDCODSOC and r.BDREFSOC = "
         "soc.BDREFSOC) where emp.BDCODEMP = " + IntToStr(StrToIntDef(FEmpAtu, 0)) +
         " and (coalesce(r.BDFALECIDO, 'FALSE') <> 'TRUE' or r.BDDATAFALECIMENTO is null or r.BDDATAFALECIMENTO > " + wFim +
         ") and (soc.BDDATASAISOC is null or soc.BDDATASAISOC > " + wFim + ") and soc.BDDATAENTSOC < " + wFim +
         " order by soc.BDCODEMP, soc.BDCODSOC";
}

// ---- records

std::string TExportacaoSefinnetMGR::RegistroC(TSQLMGR& q) {
  return "C" + NumSef(q, "BDIMEMP", 7) + SinSef(q, "BDCNPJEMP", 14) + TxtSef(q, "BDNOMEMP", 80) + TxtSef(q, "BDAPEEMP", 50) +
         TxtSef(q, "BDIEEMP", 20) + TxtSef(q, "BDDESCCARTEMP", 20) + TxtSef(q, "BDENDEMP", 80) + TxtSef(q, "BDNUMEMP", 10) +
         TxtSef(q, "BDCOMPLEMP", 30) + TxtSef(q, "BDBAIEMP", 50) + TxtSef(q, "BDNOMCIDEMP", 50) +
         TxtSef(q, "BDSIGLAUFEMP", 2) + SinSef(q, "BDCEPEMP", 8) + SinSef(q, "BDDDDEMP", 2) + SinSef(q, "BDFONEEMP", 8) +
         SinSef(q, "BDFAXEMP", 8) + TxtSef(q, "BDEMAILEMP", 80);
}

std::string TExportacaoSefinnetMGR::RegistroP(TSQLMGR& q, const std::string& x) {
  auto C = [&](const char* c) { return std::string(c) + x; };
  return "P" + NumSef(q, C("BDIM"), 7) + SemSinaisSef(q.FN(C("BDCGC")).AsString(), 14) +
         TextoSef(q.FN(C("BDNOME")).AsString(), 80) + TextoSef(q.FN(C("BDAPELIDO")).AsString(), 50) +
         TextoSef(q.FN(C("BDEND")).AsString(), 80) + TextoSef(q.FN(C("BDNUM")).AsString(), 10) +
         TextoSef(q.FN(C("BDCOMP")).AsString(), 30) + TextoSef(q.FN(C("BDBAI")).AsString(), 50) + NumSef(q, C("BDCEP"), 8) +
         TextoSef(q.FN(C("BDNOMCID")).AsString(), 50) + TextoSef(q.FN(C("BDSIGLAUF")).AsString(), 2) +
         NumSef(q, C("BDDDD"), 2) + SemSinaisSef(q.FN(C("BDFONE")).AsString(), 8) + (x == "GRA" ? "1" : "0");
}

std::string TExportacaoSefinnetMGR::RegistroE(TSQLMGR& q, bool prPJ) {
  std::string w = (prPJ ? "E" : "F") + NumSef(q, "BDIMEMP", 7) + NumSef(q, "BDCNPJEMP", 14);
  if (prPJ)
    w += TxtSef(q, "BDSERIE", 10) + NumSef(q, "BDNUMDOCINITAL", 15) + DataSef(q.FN("BDDATAEMISSAO"), "ddmmyyyy", 8) +
         NumSef(q, "BDNUMDOCINI", 15) + NumSef(q, "BDIMTER", 7) + SinSef(q, "BDCGCTER", 14);
  else
    w += TxtSef(q, "BDSERIETAL", 10) + NumSef(q, "BDNUMDOCINITAL", 15) + DataSef(q.FN("BDDATAEMISSAO"), "ddmmyyyy", 8) +
         NumSef(q, "BDNUMDOCINI", 15) + NumSef(q, "BDNUMDOCFIM", 15);
  return w + NumSef(q, "BDCODMUNATVM", 11) + TxtSef(q, "BDCODTPNFEXP", 1) + VlrSef(q, "BDVLRCONTAB", 18) +
         VlrSef(q, "BDBCISSSER", 18) + TxtSef(q, "BDOBSERVACAO", 50) + NumSef(q, "BDCODCFPS", 4) + NumSef(q, "BDCODCST", 3) +
         VlrSef(q, "BDALIQREDISSSER", 18) + VlrSef(q, "BDVLRISS", 18);
}

std::string TExportacaoSefinnetMGR::RegistroR(TSQLMGR& q) {
  return "R" + NumSef(q, "BDIMEMP", 7) + NumSef(q, "BDCNPJEMP", 14) + NumSef(q, "BDIMTER", 7) + SinSef(q, "BDCGCTER", 14) +
         NumSef(q, "BDNUMDOCINI", 15) + TxtSef(q, "BDSERIE", 10) + NumSef(q, "BDCODMUNATVM", 11) +
         DataSef(q.FN("BDDATAEMISSAO"), "ddmmyyyy", 8) + VlrSef(q, "BDVLRCONTAB", 18) + VlrSef(q, "BDBCISSSER", 18) +
         TxtSef(q, "BDOBSERVACAO", 100) + NumSef(q, "BDCODCFPS", 4) + NumSef(q, "BDCODCST", 3) +
         VlrSef(q, "BDALIQREDISSSER", 18) + VlrSef(q, "BDVLRISS", 18);
}

std::string TExportacaoSefinnetMGR::RegistroI(TSQLMGR& q, bool prSemServicos, const std::string& prCanceladas) {
  return "I" + NumSef(q, "BDIMEMP", 7) + SinSef(q, "BDCNPJEMP", 14) + DataSef(q.FN("BDDATAEMISSAO"), "mm", 2) +
         DataSef(q.FN("BDDATAEMISSAO"), "yyyy", 4) + TextoSef(Lista(prCanceladas), 255) + (prSemServicos ? "1" : "0") +
         IndissSef(q) + (GetCheckMarcado(FckRetificadoraObj) ? "1" : "0");
}

std::string TExportacaoSefinnetMGR::RegistroJ(TSQLMGR& q, const TTotal& t) {
  return "J" + NumSef(q, "BDIMEMP", 7) + SinSef(q, "BDCNPJEMP", 14) + DataSef(q.FN("BDDATAEMISSAO"), "mm", 2) +
         DataSef(q.FN("BDDATAEMISSAO"), "yyyy", 4) + IndissSef(q) + NumSef(q, "BDCODMUNATVM", 11) +
         NumSef(q, "BDCODCFPS", 4) + NumSef(q, "BDCODCST", 3) + ValorSef(t.Contabil, 18) + ValorSef(t.Base, 18) +
         ValorSef(Currency::Parse(t.Aliquota.empty() ? "0" : t.Aliquota), 18) + ValorSef(t.ISS, 18) +
         TextoSef(Lista(t.Notas), 4000) + std::string(12, ' ');
}

std::string TExportacaoSefinnetMGR::RegistroN(TSQLMGR& q) {
  return "N" + DataSef(q.FN("BDDATAEMISSAO"), "mm", 2) + NumSef(q, "BDNUMDOCINI", 15) + NumSef(q, "BDNUMDOCFIM", 15) +
         NumSef(q, "BDAUTORIZTAL", 8) + NumSef(q, "BDCODCFPS", 4) + NumSef(q, "BDCODCST", 2) + VlrSef(q, "BDVLRCONTAB", 15);
}

// ---- the walk of one file

bool TExportacaoSefinnetMGR::GeraArquivo(TSQLMGR& q) {
  q.First();
  if (q.IsEmpty()) return false;
  TListaChaveSef C, P, T, J;
  std::vector<std::string> E, F, R, I, N, S, V, A;
  const bool wDES = FTipoExp == TipoExp::DES;
  bool wTemI = false;
  // The cancelled notes of the totals of the row's company and month.
  auto Canceladas = [&](TSQLMGR& r) {
    for (const TTotal& t : FTotais)
      if (t.Emp == r.FN("BDCODEMP").AsString() && t.Ref == r.FN("BDREFLAN").AsString() && t.TemCanceladas)
        return t.Canceladas;
    return std::string();
  };
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string c = SinSef(q, "BDCNPJEMP", 14);
    if (!C.Tem(c)) C.Add(c, RegistroC(q));
    if (wDES) {
      for (const char* x : {"TER", "GRA"}) {
        const std::string p = Trim(TString_KVT::GetTiraTodosSinais(q.FN(std::string("BDCGC") + x).AsString()));
        if (!p.empty() && !P.Tem(p)) P.Add(p, RegistroP(q, x));
      }
      if (q.FN("BDTIPLAN").AsInteger() != 0)
        R.push_back(RegistroR(q));
      else if (!PessoaFisicaSef(q.FN("BDCGCTER").AsString()))
        E.push_back(RegistroE(q, true));
      else
        F.push_back(RegistroE(q, false));
      continue;
    }
    const std::string wAliq = iss::Valor4(q.FN("BDALIQREDISSSER").AsCurrency());
    const std::string k = q.FN("BDCODEMP").AsString() + "." + q.FN("BDREFLAN").AsString() + "." +
                          Trim(q.FN("BDCODMUNATVM").AsString()) + "." + q.FN("BDCODCFPS").AsString() + "." +
                          q.FN("BDCODCST").AsString() + "." + wAliq;
    if (J.Tem(k)) continue;
    const TTotal* wAchado = nullptr;
    for (const TTotal& t : FTotais)
      if (!t.TemCanceladas && t.Emp == q.FN("BDCODEMP").AsString() && t.Ref == q.FN("BDREFLAN").AsString() &&
          t.Atividade == Trim(q.FN("BDCODMUNATVM").AsString()) && t.Cfps == q.FN("BDCODCFPS").AsString() &&
          t.Cst == q.FN("BDCODCST").AsString() && t.Aliquota == wAliq) {
        wAchado = &t;
        break;
      }
    if (wAchado) {
      J.Add(k, RegistroJ(q, *wAchado));
    } else if (!wTemI) {
      I.push_back(RegistroI(q, false, Canceladas(q)));
      wTemI = true;
    }
  }
  // After the walk: the record I from the last row, the lists of the notes, the partners, the
  // adjustments, the booklets.
  q.Last();
  if (!wDES && !wTemI) I.push_back(RegistroI(q, false, Canceladas(q)));
  std::string wIMEmp = NumSef(q, "BDIMEMP", 7);
  if (FTipoExp == TipoExp::GIF_SS) {
    for (q.First(); !q.Eof(); q.Next()) N.push_back(RegistroN(q));
    std::unique_ptr<TSQLMGR> s(TSQLMGR::CreateMgr(nullptr));
    s->CommandText(GetSQLSocios());
    for (s->First(); !s->Eof(); s->Next())
      S.push_back("S" + DataSef(s->FN("BDDATAENTSOC"), "mm", 2) + "1" + NumSef(*s, "BDCGCCEISOC", 11) +
                  SinSef(*s, "BDNOMSOC", 100) + NumSef(*s, "BDCODCBO", 4) + NumSef(*s, "BDGRAUINST", 1));
    V.push_back("V" + wIMEmp + "01");
  }
  if (FTipoExp == TipoExp::GIF_PJ) {
    std::unique_ptr<TSQLMGR> a(TSQLMGR::CreateMgr(nullptr));
    a->CommandText(GetSQLAjustes());
    for (a->First(); !a->Eof(); a->Next())
      A.push_back("A" + NumSef(*a, "BDIMEMP", 7) + NumSef(*a, "BDCNPJEMP", 14) + DataSef(a->FN("BDDATAEMISSAO"), "mm", 2) +
                  DataSef(a->FN("BDDATAEMISSAO"), "yyyy", 4) + "0" + SinSef(*a, "BDESPECIE", 50) +
                  SinSef(*a, "BDSERIE", 50) + SinSef(*a, "BDNRDOC", 15) + NumSef(*a, "BDCODCFPS", 4) +
                  NumSef(*a, "BDCODCST", 3) + VlrSef(*a, "BDVLRCOMPENSACAO", 18) + VlrSef(*a, "BDVLRRETFONTE", 18) +
                  DataSef(a->FN("BDDATAEMISSAO"), "ddmmyyyy", 8));
  }
  if (wDES) {
    std::unique_ptr<TSQLMGR> t(TSQLMGR::CreateMgr(nullptr));
    t->CommandText(GetSQLTalonarios());
    for (t->First(); !t->Eof(); t->Next()) {
      if (t->FN("BDCHAVETAL").IsNull() || T.Tem(t->FN("BDCHAVETAL").AsString())) continue;
      const std::string g = Trim(t->FN("BDCGCGRA").AsString());
      T.Add(t->FN("BDCHAVETAL").AsString(),
            "T" + NumSef(*t, "BDIMEMP", 7) + NumSef(*t, "BDCNPJEMP", 14) + SinSef(*t, "BDSERIETAL", 10) +
                SemSinaisSef(g.empty() ? t->FN("BDIMGRA").AsString() : g, 14) + NumSef(*t, "BDAUTORIZTAL", 40) +
                NumSef(*t, "BDNUMDOCINITAL", 15) + NumSef(*t, "BDNUMDOCFIMTAL", 15));
    }
  }
  std::vector<std::string> wLinhas{"H3.00.0001"};
  auto Junta = [&](const std::vector<std::string>& l) { wLinhas.insert(wLinhas.end(), l.begin(), l.end()); };
  if (wDES) {
    for (const auto* l : {&C.Registros, &P.Registros, &T.Registros, &E, &F, &R}) Junta(*l);
  } else {
    for (const auto* l : {&C.Registros, &I, &N, &S, &V, &J.Registros, &A}) Junta(*l);
  }
  wLinhas.push_back("L" + NumeroSef(IntToStr(static_cast<int>(wLinhas.size()) + 1), 10));
  GetArquivoExp().Clear();
  GetArquivoExp().FMantemEspacos = true;
  for (const std::string& l : wLinhas) GetArquivoExp().Add(l);
  return true;
}

void TExportacaoSefinnetMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  if (prObj.FckNaoExpRPA) FNaoExpRPA = prObj.FckNaoExpRPA->Checked();
  FTipoExp = GetTipoExp();
  const int wInicio = IniciaLacoItens(cNomeSefinnet);
  const int n = QtdItens();
  std::string wEmpAnterior;
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && FStatusProgresso->getCancel()) break;
    const TDadosISS& d = (*FDadosISSExpAtual)[i];
    // GIF_SS: one file per company, over the screen's period.
    if (FTipoExp == TipoExp::GIF_SS && IntToStr(d.FCodEmp) == wEmpAnterior) continue;
    wEmpAnterior = IntToStr(d.FCodEmp);
    FEmpAtu = IntToStr(d.FCodEmp);
    FRefAtu = IntToStr(d.FReferencia);
    FListaAvisos.clear();
    if (GetDaoEmpresa() && GetDaoEmpresa()->SearchKey("BDCODEMP;BDREFEXP", {Variant(d.FCodEmp), Variant(d.FReferencia)})) {
      std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
      q->CommandText(GetSQL());
      FTotais.clear();
      if (FTipoExp != TipoExp::DES) {
        const bool wSS = FTipoExp == TipoExp::GIF_SS;
        const std::string wIni = wSS ? "'" + GetDataIni()->GetData_Americano() + "'" : FDataIni;
        const std::string wFim = wSS ? "'" + GetDataFim()->GetData_Americano() + "'" : FDataFin;
        std::unique_ptr<TSQLMGR> t(TSQLMGR::CreateMgr(nullptr));
        t->CommandText("select * from OKA_TOTAIS_EXPORTACAO_SEFINNET(" + IntToStr(d.FCodEmp) + ", " + wIni + ", " + wFim +
                       ", " + IntToStr(GetcbTipoExportacao() - 1) + ", " + IntToStr(GetTipoLancIndex()) + ")");
        for (t->First(); !t->Eof(); t->Next()) {
          TTotal x;
          x.Emp = t->FN("BDCODEMP").AsString();
          x.Ref = t->FN("BDREFLAN").AsString();
          x.Atividade = Trim(t->FN("BDIDCNAE").AsString());
          x.Cfps = t->FN("BDCODCFPS").AsString();
          x.Cst = t->FN("BDCODCST").AsString();
          x.Aliquota = t->FN("BDALIQREDISSSER").IsNull() ? std::string() : iss::Valor4(t->FN("BDALIQREDISSSER").AsCurrency());
          x.Contabil = t->FN("BDVLRCONTABTOTAL").AsCurrency();
          x.Base = t->FN("BDBCISSSERTOTAL").AsCurrency();
          x.ISS = t->FN("BDVLRISSTOTAL").AsCurrency();
          x.Notas = t->FN("BDNFS").AsString();
          x.TemCanceladas = !t->FN("BDNFSCANC").IsNull();
          x.Canceladas = t->FN("BDNFSCANC").AsString();
          FTotais.push_back(x);
        }
      }
      if (GeraArquivo(*q)) {
        LancaAvisos(cNomeSefinnet);
        GravaArquivoExp(NomeArquivo());
      } else {
        AddInformativo(GetMsgIncSemMovimento(), cNomeSefinnet);
      }
      if (GetIntegracaoRHNotasIncompletas()) AddInformativo(GetMsgIntegracaoRHNotasIncompletas(), cNomeSefinnet);
    }
    FimItemLaco(wInicio, i);
  }
  SetFreeComponentes();
}

}  // namespace escrita
