// The writer of block 1 of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBloco1.h"

#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBloco1_ {

using campos::Data;
using campos::Inteiro;
using campos::Pega;
using campos::Texto;
using campos::Valor;

}  // namespace uBloco1_

TBloco1::TBloco1(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
  SetTipoRegistro("1");
  Cria();
}

TBloco1::~TBloco1() { DestroyCollection(); }

void TBloco1::Cria() {
  FDocumentos1900.clear();
  for (auto* l : {&FBloco1_Reg1010, &FBloco1_Reg1020, &FLista1100, &FLista1300, &FLista1500, &FLista1700, &FLista1800,
                  &FLista1809, &FLista1900})
    *l = std::make_unique<TListaObjetos>();
}

void TBloco1::DestroyCollection() {
  for (auto* l : {&FBloco1_Reg1010, &FBloco1_Reg1020, &FLista1100, &FLista1300, &FLista1500, &FLista1700, &FLista1800,
                  &FLista1809, &FLista1900})
    l->reset();
}

void TBloco1::LimpaColecao() {
  TBlocoMemory::LimpaColecao();
  FRetencoesNaoDeduzidas = false;
  FRetidoNaoDeduzido.clear();
}

namespace uBloco1_ {


void Preenche1010(TBloco1_Reg1010& r, TDAOFactory& d) {
  r.NUM_PROC = Texto(d, "BDNUMPROC");
  r.ID_SEC_JUD = Texto(d, "BDINDSECJUDICIARIA");
  r.ID_VARA = Texto(d, "BDIDVARA");
  r.IND_NAT_ACAO = Texto(d, "BDCODNATACAO");
  r.DESC_DEC_JUD = Texto(d, "BDDESCACAO");
  r.DT_SENT_JUD = Data(d, "BDDATASENTENCA");
}

void Preenche1020(TBloco1_Reg1020& r, TDAOFactory& d) {
  r.NUM_PROC = Texto(d, "BDNUMPROC");
  r.IND_NAT_ACAO = Texto(d, "BDCODNATACAO");
  r.DT_DEC_ADM = Data(d, "BDDATASENTENCA");
}

std::string ChaveF200(TDAOFactory& d) {
  return Texto(d, "BDCODEMP") + "|" + Texto(d, "BDCHAVE") + "|" + Texto(d, "BDORDEMPROCREF");
}

std::string ChaveRET(TDAOFactory& d) {
  return Texto(d, "BDCODEMP") + "." + Texto(d, "BDCODRECOF") + "." + Texto(d, "BDCHAVETOT") + "." +
         Texto(d, "BDCODNATACAO") + "." + Texto(d, "BDDATASENTENCA");
}

// YYYYMM as MMYYYY.
std::string MesAno(const std::string& prRef) {
  return prRef.size() == 6 ? prRef.substr(4, 2) + prRef.substr(0, 4) : prRef;
}
long long Numero(const std::string& s) {
  try {
    size_t p = 0;
    const long long w = std::stoll(s, &p);
    return p == s.size() ? w : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace uBloco1_

void TBloco1::SetReg1010(TDAOFactory& prDao) {
  uBloco1_::Preenche1010(uBloco1_::Pega<TBloco1_Reg1010>(*FBloco1_Reg1010, uBloco1_::ChaveF200(prDao)), prDao);
}

void TBloco1::SetReg1020(TDAOFactory& prDao) {
  uBloco1_::Preenche1020(uBloco1_::Pega<TBloco1_Reg1020>(*FBloco1_Reg1020, uBloco1_::ChaveF200(prDao)), prDao);
}

void TBloco1::SetReg1010RET(TDAOFactory& prDao) { SetReg1010(prDao, uBloco1_::ChaveRET(prDao)); }

void TBloco1::SetReg1020RET(TDAOFactory& prDao) { SetReg1020(prDao, uBloco1_::ChaveRET(prDao)); }

void TBloco1::SetReg1010(TDAOFactory& prDao, const std::string& prChave, bool prUltimoVale) {
  bool wNovo = false;
  auto& r = uBloco1_::Pega<TBloco1_Reg1010>(*FBloco1_Reg1010, prChave, &wNovo);
  if (wNovo || prUltimoVale) uBloco1_::Preenche1010(r, prDao);
}

void TBloco1::SetReg1020(TDAOFactory& prDao, const std::string& prChave, bool prUltimoVale) {
  bool wNovo = false;
  auto& r = uBloco1_::Pega<TBloco1_Reg1020>(*FBloco1_Reg1020, prChave, &wNovo);
  if (wNovo || prUltimoVale) uBloco1_::Preenche1020(r, prDao);
}

void TBloco1::SetReg1800(TDAOFactory& d) {
  namespace n = uBloco1_;
  const std::string wChave = SoNumeros(n::Texto(d, "BDCNPJ")) + n::Texto(d, "BDCODEMP") + n::Texto(d, "BDCODRECOF") +
                             n::Texto(d, "BDALIQUOTA");
  auto& r = n::Pega<TBloco1_Reg1800>(*FLista1800, wChave);
  r.INC_IMOB = SoNumeros(n::Texto(d, "BDCNPJ"));
  r.ALIQ_RET = n::Valor(d, "BDALIQUOTA");
  r.DT_REC_UNI = n::Texto(d, "BDDATAPGTO");
  r.COD_REC = n::Inteiro(d, "BDCODRECOF");
  r.CHAVETOT = n::Inteiro(d, "BDCHAVETOT");
  r.BC_RET += n::Valor(d, "BDBASECALCULO");
  r.REC_RECEB_RET += n::Valor(d, "BDVLRRECORIG");
  r.REC_FIN_RET += n::Valor(d, "BDVLRRECFIN");
  r.VL_REC_UNI += n::Valor(d, "BDVALOR");
}

void TBloco1::SetReg1809(TDAOFactory& d) {
  namespace n = uBloco1_;
  TField* f = d.FindField("BDNUMPROC");
  if (!f || f->AsVariant().IsNull()) return;
  const std::string wChave = n::Texto(d, "BDCODEMP") + n::Texto(d, "BDCODRECOF") + n::Texto(d, "BDCHAVETOT") + "|" +
                             n::Texto(d, "BDNUMPROC");
  auto& r = n::Pega<TBloco1_Reg1809>(*FLista1809, wChave);
  r.NUM_PROC = n::Texto(d, "BDNUMPROC");
  r.IND_PROC = n::Texto(d, "BDINDORIG");
  r.CHAVETOT = n::Inteiro(d, "BDCHAVETOT");
}

void TBloco1::SetReg1300(TDAOFactory& d) { Retencao(d, true); }
void TBloco1::SetReg1700(TDAOFactory& d) { Retencao(d, false); }

void TBloco1::Retencao(TDAOFactory& d, bool prPIS) {
  namespace n = uBloco1_;
  const TDateTime wData = n::Data(d, "BDDATAEMISSAO");
  // The month of the withholding, mmyyyy.
  const std::string wMes = arquivo::MesAno(wData);
  const std::string wChave =
      n::Texto(d, "BDCODMATRIZ") + "." + n::Texto(d, "BDIND_NAT_RET") + "." + wMes + (prPIS ? "0" : "1");
  bool wNovo = false;
  auto& r = n::Pega<TBloco1_Reg1300_1700>(prPIS ? *FLista1300 : *FLista1700, wChave, &wNovo);
  if (wNovo) r.TipoReg = prPIS ? trPIS : trCofins;
  r.CNPJ = SoNumeros(n::Texto(d, "BDCNPJEMP"));
  r.COD_EMP = n::Inteiro(d, "BDCODEMP");
  r.IND_NAT_RET = n::Texto(d, "BDIND_NAT_RET");
  r.PR_REC_RET = wMes;
  const Currency wValor = n::Valor(d, prPIS ? "BDVLRPISRET" : "BDVLRCOFINSRET");
  r.VL_RET_APU += wValor;
  if (!FRetencoesNaoDeduzidas) r.VL_RET_DED += wValor;
}

void TBloco1::SetReg1900(TDAOFactory& d) {
  namespace n = uBloco1_;
  const int wSit = n::Inteiro(d, "BDCODSITNF");
  if (wSit != 0 && wSit != 2 && wSit != 99) return;
  const std::string wCNPJ = SoNumeros(n::Texto(d, "BDCNPJEMP"));
  const std::string wChave = wCNPJ + "|" + n::Texto(d, "BDMODELO") + "|" + n::Texto(d, "BDSERIE") + "|" +
                             n::Texto(d, "BDSUBSERIE") + "|" + n::Texto(d, "BDCODSITNF") + "|" + n::Texto(d, "BDCSTPIS") +
                             "|" + n::Texto(d, "BDCSTCOF") + "|" + Copy(n::Texto(d, "BDCODNAT"), 1, 4);
  auto& r = n::Pega<TBloco1_Reg1900>(*FLista1900, wChave);
  r.CNPJ = wCNPJ;
  r.COD_MOD = n::Inteiro(d, "BDMODELO");
  r.SER = n::Texto(d, "BDSERIE");
  r.SUB_SER = n::Texto(d, "BDSUBSERIE");
  r.COD_SIT = wSit;
  r.CST_PIS = n::Texto(d, "BDCSTPIS");
  r.CST_COFINS = n::Texto(d, "BDCSTCOF");
  r.CFOP = n::Inteiro(d, "BDCODNAT");
  r.INF_COMPL.clear();
  const std::string wCredito = n::Texto(d, "BDCREDITO");
  const std::string wTexto =
      campos::TextoContaReceita(FDaoAgregado ? FDaoAgregado->GetCodEmpSelecao() : 0, d, "1900");
  if (FDaoAgregado)
    if (TCOD_CTA* c = fGuardaCODCTA(wCredito, n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                    n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                    n::Texto(d, "BDCTALON"), wTexto, "", n::Texto(d, "BDCODCTA")))
      r.COD_CTA = c->CTALON;
  r.VL_TOT_REC += n::Valor(d, "BDVLRITEM");
  // A document comes in one row per rate, nature and account: it counts once in its record.
  const std::string wDocumento = wChave + "#" + n::Texto(d, "BDCODEMP") + "|" + n::Texto(d, "BDNUMDOCINI") + "|" +
                                 n::Texto(d, "BDNUMDOCFIM");
  // A range (a reading's first and last document) counts its documents; a single document, kept
  // without a last number (or with one that is not a number after the first), counts one.
  if (FDocumentos1900.insert(wDocumento).second) {
    const long long wIni = n::Numero(n::Texto(d, "BDNUMDOCINI"));
    const long long wFim = n::Numero(n::Texto(d, "BDNUMDOCFIM"));
    r.QUANT_DOC += Currency(wIni > 0 && wFim >= wIni ? wFim - wIni + 1 : 1);
  }
}

void TBloco1::ExportaRegistrosBlocoM_1XXX(bool prRetificadora) {
  GetSetM1100_M1500(true, prRetificadora);
  GetSetM1300_M1700(true, prRetificadora);
  GetSetM1100_M1500(false, prRetificadora);
  GetSetM1300_M1700(false, prRetificadora);
}

namespace uBloco1_ {

void Empresas(TTextoSQL& w, const std::vector<int>& prEmpresas) {
  w << "(";
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << prEmpresas[i];
  }
  w << ")";
}

// A nullable integer column compared with coalesce(..., -1).
int OuMenosUm(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f && !f->AsVariant().IsNull() ? f->AsInteger() : -1;
}

// The single value of a sum: whether it is null, and its value.
struct TSoma {
  bool Nulo = true;
  Currency Valor;
};
TSoma Valor1(const TTextoSQL& w) {
  TSQLMGRDoPool a;
  a->CommandText(w.Texto());
  TSoma r;
  if (a->IsEmpty() || a->Fields(0).AsVariant().IsNull()) return r;
  r.Nulo = false;
  r.Valor = a->Fields(0).AsCurrency();
  return r;
}

}  // namespace uBloco1_

void TBloco1::GetSetM1100_M1500(bool prPIS, bool prRetificadora) {
  namespace n = uBloco1_;
  const int wIni = DateToRef(FDataIni), wFim = DateToRef(FDataFim);
  const int wQuadro = prPIS ? 52 : 53;
  TTextoSQL w("select m.BDCODMATRIZ, m.BDREFERENCIA, m.BDCODQUADRO, m.BDPER_APU_CRED, m.BDCNPJ_SUC, m.BDORIG_CRED,"
              " m.BDCODCRE_4_3_6, t.BDCODEXPCRE, sum(m.BDVL_CRED_APU) BDVL_CRED_APU,"
              " sum(m.BDVL_CRED_DESC_EFD) BDVL_CRED_DESC_EFD, sum(m.BDSLD_CRED_FIM) BDSLD_CRED_FIM,"
              " sum(coalesce(m.BDVL_RESSARCIMENTO, 0)) BDVL_RESSARCIMENTO,"
              " sum(coalesce(m.BDVL_COMPENSACAO, 0)) BDVL_COMPENSACAO, sum(coalesce(m.BDVL_CISAO, 0)) BDVL_CISAO,"
              " sum(coalesce(m.BDVL_OUTRAS, 0)) BDVL_OUTRAS from OKA_EMP_TBLOCOM1100_1500 m"
              " left join OKA_BASE_TTAB_4_3_6 t on (t.BDCODCRE_4_3_6 = m.BDCODCRE_4_3_6) where m.BDCODQUADRO = ");
  w << wQuadro << " and m.BDREFERENCIA between " << wIni << " and " << wFim;
  if (!FFilterEmp.empty()) {
    w << " and m.BDCODEMP in ";
    n::Empresas(w, FFilterEmp);
  }
  w << " and m.BDRETIFICADORA = " << (prRetificadora ? 1 : 0)
    << " group by m.BDCODMATRIZ, m.BDREFERENCIA, m.BDCODQUADRO, m.BDPER_APU_CRED, m.BDCNPJ_SUC, m.BDORIG_CRED,"
       " m.BDCODCRE_4_3_6, t.BDCODEXPCRE";
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    const int wMatriz = n::Inteiro(*q.Get(), "BDCODMATRIZ"), wRef = n::Inteiro(*q.Get(), "BDREFERENCIA");
    const int wPer = n::OuMenosUm(*q.Get(), "BDPER_APU_CRED"), wTipo = n::OuMenosUm(*q.Get(), "BDCODCRE_4_3_6"),
              wOrig = n::OuMenosUm(*q.Get(), "BDORIG_CRED");
    // The rows of the same head office, quadro, origin, credit type and rectifying flag.
    auto Mesmo = [&](TTextoSQL& a) {
      a << " from OKA_EMP_TBLOCOM1100_1500 a where a.BDCODMATRIZ = " << wMatriz << " and a.BDCODQUADRO = " << wQuadro
        << " and coalesce(a.BDORIG_CRED, -1) = " << wOrig << " and coalesce(a.BDCODCRE_4_3_6, -1) = " << wTipo
        << " and a.BDRETIFICADORA = " << (prRetificadora ? 1 : 0);
    };
    // The opening balances of the credit type for the companies of the file (or the head office).
    auto Saldos = [&](TTextoSQL& a) {
      if (prPIS) a << "select sum(s.BDVLRCREPIS)";
      else a << "select sum(s.BDVLRCRECOFINS)";
      a << " from OKA_EMP_TSALDOSBLOCOM s where upper(coalesce(s.BDCREDFISCAL, 'FALSE')) = 'TRUE' and"
           " coalesce(s.BDCODCRE_4_3_6, -1) = "
        << wTipo << " and s.BDCODEMP in ";
      if (FFilterEmp.empty()) n::Empresas(a, {wMatriz});
      else n::Empresas(a, FFilterEmp);
    };
    const bool wDoMes = wPer == wRef;
    Currency wCredito = n::Valor(*q.Get(), "BDVL_CRED_APU");
    if (!wDoMes) {
      // The credit of its month of origin (outside the exported months) with that month's opening
      // balance; else the opening balances of its period of origin.
      TTextoSQL o("select sum(coalesce(a.BDVL_CRED_APU, 0) + coalesce((");
      Saldos(o);
      o << " and s.BDREFAPUSALDO = " << wPer << "), 0))";
      Mesmo(o);
      o << " and a.BDREFERENCIA = " << wPer << " and a.BDPER_APU_CRED = " << wPer << " and a.BDREFERENCIA not between "
        << wIni << " and " << wFim;
      const n::TSoma wOrigem = n::Valor1(o);
      if (!wOrigem.Nulo) {
        wCredito = wOrigem.Valor;
      } else {
        TTextoSQL s;
        Saldos(s);
        s << " and s.BDREFAPUSALDO = " << wPer << " and s.BDREFERENCIA <= " << wRef;
        wCredito = n::Valor1(s).Valor;
      }
    }
    auto Anterior = [&](TTextoSQL::TTrecho prSoma) {
      TTextoSQL a(prSoma);
      Mesmo(a);
      a << " and a.BDPER_APU_CRED = " << wPer << " and a.BDREFERENCIA < " << wRef;
      return n::Valor1(a).Valor;
    };
    const std::string wChave = IntToStr(wMatriz) + "." + IntToStr(wQuadro) + "." + IntToStr(wRef) + "." +
                               n::Texto(*q.Get(), "BDPER_APU_CRED") + "." + n::Texto(*q.Get(), "BDCNPJ_SUC") + "." +
                               n::Texto(*q.Get(), "BDCODEXPCRE");
    auto& r = n::Pega<TBloco1_Reg1100_1500>(prPIS ? *FLista1100 : *FLista1500, wChave);
    r.TipoReg = prPIS ? trPIS : trCofins;
    r.PER_APU_CRED = n::MesAno(n::Texto(*q.Get(), "BDPER_APU_CRED"));
    r.ORIG_CRED = wOrig == 1 ? "02" : "01";
    r.CNPJ_SUC = SoNumeros(n::Texto(*q.Get(), "BDCNPJ_SUC"));
    r.COD_CRED = n::Inteiro(*q.Get(), "BDCODEXPCRE");
    r.VL_CRED_APU = wCredito;
    r.VL_CRED_EXT_APU = Currency();
    r.VL_TOT_CRED_APU = wCredito;
    r.VL_CRED_DESC_PA_ANT = wDoMes ? Currency() : Anterior("select sum(coalesce(a.BDVL_CRED_DESC_EFD, 0))");
    r.VL_CRED_PER_PA_ANT = Anterior("select sum(coalesce(a.BDVL_RESSARCIMENTO, 0))");
    r.VL_CRED_DCOMP_PA_ANT = Anterior("select sum(coalesce(a.BDVL_COMPENSACAO, 0))");
    r.SD_CRED_DISP_EFD = r.VL_TOT_CRED_APU - (r.VL_CRED_DESC_PA_ANT + r.VL_CRED_PER_PA_ANT + r.VL_CRED_DCOMP_PA_ANT);
    r.VL_CRED_DESC_EFD = n::Valor(*q.Get(), "BDVL_CRED_DESC_EFD");
    r.VL_CRED_PER_EFD = n::Valor(*q.Get(), "BDVL_RESSARCIMENTO");
    r.VL_CRED_DCOMP_EFD = n::Valor(*q.Get(), "BDVL_COMPENSACAO");
    r.VL_CRED_TRANS = n::Valor(*q.Get(), "BDVL_CISAO");
    r.VL_CRED_OUT = n::Valor(*q.Get(), "BDVL_OUTRAS");
    r.SLD_CRED_FIM = n::Valor(*q.Get(), "BDSLD_CRED_FIM");
  }
}

void TBloco1::GetSetM1300_M1700(bool prPIS, bool prRetificadora) {
  namespace n = uBloco1_;
  TTextoSQL w("select m.BDCODMATRIZ, m.BDREFERENCIA, m.BDPR_REC_RET, m.BDCODIND_NAT_RET,"
              " nat.BDREGEXP BDCODIND_NAT_RETEXP, sum(m.BDVL_RET_APU) BDVL_RET_APU, sum(m.BDVL_RET_DED) BDVL_RET_DED,"
              " sum(m.BDVL_RET_PER) BDVL_RET_PER, sum(m.BDVL_RET_DCOMP) BDVL_RET_DCOMP, sum(m.BDSLD_RET) BDSLD_RET"
              " from OKA_EMP_TBLOCOM1300_1700 m left join OKA_BASE_TIND_NAT_RET nat on"
              " (nat.BDCODIND_NAT_RET = m.BDCODIND_NAT_RET) where m.BDCODQUADRO = ");
  w << (prPIS ? 49 : 50) << " and m.BDREFERENCIA between " << DateToRef(FDataIni) << " and " << DateToRef(FDataFim);
  if (!FFilterEmp.empty()) {
    w << " and m.BDCODEMP in ";
    uBloco1_::Empresas(w, FFilterEmp);
  }
  w << " and m.BDRETIFICADORA = " << (prRetificadora ? 1 : 0)
    << " group by m.BDCODMATRIZ, m.BDREFERENCIA, m.BDPR_REC_RET, m.BDCODIND_NAT_RET, nat.BDREGEXP";
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  const std::string wCNPJ = FDaoAgregado && FDaoAgregado->FDAOEmpresa && !FDaoAgregado->FDAOEmpresa->IsEmpty()
                                ? SoNumeros(n::Texto(*FDaoAgregado->FDAOEmpresa, "BDCNPJEMP"))
                                : std::string();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string wChave = n::Texto(*q.Get(), "BDCODMATRIZ") + "." + n::Texto(*q.Get(), "BDREFERENCIA") + "." +
                               n::Texto(*q.Get(), "BDPR_REC_RET") + "." + n::Texto(*q.Get(), "BDCODIND_NAT_RETEXP") + "." +
                               (prPIS ? "0" : "1");
    auto& r = n::Pega<TBloco1_Reg1300_1700>(prPIS ? *FLista1300 : *FLista1700, wChave);
    r.TipoReg = prPIS ? trPIS : trCofins;
    r.CNPJ = wCNPJ;
    r.COD_EMP = n::Inteiro(*q.Get(), "BDCODMATRIZ");
    r.IND_NAT_RET = n::Texto(*q.Get(), "BDCODIND_NAT_RETEXP");
    r.PR_REC_RET = n::MesAno(n::Texto(*q.Get(), "BDPR_REC_RET"));
    r.VL_RET_APU = n::Valor(*q.Get(), "BDVL_RET_APU");
    r.VL_RET_DED = n::Valor(*q.Get(), "BDVL_RET_DED");
    r.VL_RET_PER = n::Valor(*q.Get(), "BDVL_RET_PER");
    r.VL_RET_DCOMP = n::Valor(*q.Get(), "BDVL_RET_DCOMP");
    r.SLD_RET = n::Valor(*q.Get(), "BDSLD_RET");
  }
}

void TBloco1::AcrescentaRetidoNaoDeduzido(bool prPIS, const std::string& prNatureza, const std::string& prMes,
                                          Currency prValor) {
  FRetidoNaoDeduzido.push_back({prPIS, prNatureza, prMes, prValor});
}

void TBloco1::GetReg1000(bool prIs0900) {
  namespace n = uBloco1_;
  // The withholdings the stored assessment did not deduct join the control of their nature and month.
  for (const auto& a : FRetidoNaoDeduzido) {
    TListaObjetos& l = a.PIS ? *FLista1300 : *FLista1700;
    TBloco1_Reg1300_1700* wControle = nullptr;
    for (int i = 0; i < l.Count() && !wControle; ++i) {
      auto* r = l.Objeto<TBloco1_Reg1300_1700>(i);
      if (Trim(r->IND_NAT_RET) == a.Natureza && r->PR_REC_RET == a.Mes) wControle = r;
    }
    if (!wControle) {
      bool wNovo = false;
      wControle = &n::Pega<TBloco1_Reg1300_1700>(l, "posterior." + a.Natureza + "." + a.Mes, &wNovo);
      if (wNovo) {
        wControle->TipoReg = a.PIS ? trPIS : trCofins;
        wControle->IND_NAT_RET = a.Natureza;
        wControle->PR_REC_RET = a.Mes;
      }
    }
    wControle->VL_RET_APU += a.Valor;
  }
  FRetidoNaoDeduzido.clear();
  // The layout takes at most 20 characters: a number still longer is told, never cut.
  auto Processo = [&](const std::string& prNumero, const char* prRegistro) {
    if (campos::ProcessoLongo(prNumero))
      if (TInconsistencias_KVT* l = Inconsistencias())
        l->Add_Informativo("Processo " + prNumero +
                               ": o número tem mais de 20 caracteres mesmo sem a pontuação e o arquivo será recusado; "
                               "corrija o número no cadastro do processo.",
                           std::string("Registro ") + prRegistro + " - Processo referenciado", true);
    return campos::NumeroProcesso(prNumero);
  };
  for (int i = 0; i < FBloco1_Reg1010->Count(); ++i) {
    auto& r = *FBloco1_Reg1010->Objeto<TBloco1_Reg1010>(i);
    AddLinha(registros::c1010,
             {Processo(r.NUM_PROC, "1010"), r.ID_SEC_JUD, r.ID_VARA, r.IND_NAT_ACAO, r.DESC_DEC_JUD, r.DT_SENT_JUD});
  }
  for (int i = 0; i < FBloco1_Reg1020->Count(); ++i) {
    auto& r = *FBloco1_Reg1020->Objeto<TBloco1_Reg1020>(i);
    AddLinha(registros::c1020, {Processo(r.NUM_PROC, "1020"), r.IND_NAT_ACAO, r.DT_DEC_ADM});
  }
  auto Credito = [&](TListaObjetos& l, const arquivo::TRegistro& prReg) {
    for (int i = 0; i < l.Count(); ++i) {
      auto& r = *l.Objeto<TBloco1_Reg1100_1500>(i);
      AddLinha(prReg, {r.PER_APU_CRED, r.ORIG_CRED, SoNumeros(r.CNPJ_SUC), r.COD_CRED, r.VL_CRED_APU,
                       r.VL_CRED_EXT_APU, r.VL_TOT_CRED_APU, r.VL_CRED_DESC_PA_ANT, r.VL_CRED_PER_PA_ANT,
                       r.VL_CRED_DCOMP_PA_ANT, r.SD_CRED_DISP_EFD, r.VL_CRED_DESC_EFD, r.VL_CRED_PER_EFD,
                       r.VL_CRED_DCOMP_EFD, r.VL_CRED_TRANS, r.VL_CRED_OUT, r.SLD_CRED_FIM});
    }
  };
  auto Retido = [&](TListaObjetos& l, const arquivo::TRegistro& prReg) {
    for (int i = 0; i < l.Count(); ++i) {
      auto& r = *l.Objeto<TBloco1_Reg1300_1700>(i);
      // The layout's balance: withheld - deducted - refunded - compensated.
      const Currency wSaldo = r.VL_RET_APU - r.VL_RET_DED - r.VL_RET_PER - r.VL_RET_DCOMP;
      AddLinha(prReg,
               {r.IND_NAT_RET, r.PR_REC_RET, r.VL_RET_APU, r.VL_RET_DED, r.VL_RET_PER, r.VL_RET_DCOMP, wSaldo});
    }
  };
  Credito(*FLista1100, registros::c1100);
  Retido(*FLista1300, registros::c1300);
  Credito(*FLista1500, registros::c1500);
  Retido(*FLista1700, registros::c1700);
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  for (int i = 0; i < FLista1800->Count(); ++i) {
    auto& r = *FLista1800->Objeto<TBloco1_Reg1800>(i);
    if (prIs0900 && w0) w0->FValorRecBrutaBloco1_RET += r.REC_RECEB_RET + r.REC_FIN_RET;
    AddLinha(registros::c1800, {r.INC_IMOB, r.REC_RECEB_RET, r.REC_FIN_RET, r.BC_RET,
                                arquivo::TValorCampo::SeNaoZero(r.ALIQ_RET), r.VL_REC_UNI, r.DT_REC_UNI, r.COD_REC});
    for (int j = 0; j < FLista1809->Count(); ++j) {
      auto& p = *FLista1809->Objeto<TBloco1_Reg1809>(j);
      if (p.CHAVETOT == r.CHAVETOT)
        AddLinha(registros::c1809, {Copy(campos::NumeroProcesso(p.NUM_PROC), 1, 20), Copy(p.IND_PROC, 1, 1)});
    }
  }
  for (int i = 0; i < FLista1900->Count(); ++i) {
    auto& r = *FLista1900->Objeto<TBloco1_Reg1900>(i);
    AddLinha(registros::c1900, {r.CNPJ, PadLeft(IntToStr(r.COD_MOD), 2, '0'), Copy(r.SER, 1, 3), r.SUB_SER,
                                PadLeft(IntToStr(r.COD_SIT), 2, '0'), r.VL_TOT_REC, r.QUANT_DOC, r.CST_PIS,
                                r.CST_COFINS, GetConfCFOP(r.CFOP), r.INF_COMPL, r.COD_CTA});
  }
  if (FLista1900->Count() == 0 && FDaoAgregado && FDaoAgregado->FGerouF500RegCX && FDaoAgregado->FDAOIntEmp &&
      !FDaoAgregado->FDAOIntEmp->IsEmpty() && n::Inteiro(*FDaoAgregado->FDAOIntEmp, "BDCODCRIT") == 1) {
    const std::string wCNPJ = FDaoAgregado->FDAOEmpresa && !FDaoAgregado->FDAOEmpresa->IsEmpty()
                                  ? SoNumeros(n::Texto(*FDaoAgregado->FDAOEmpresa, "BDCNPJEMP"))
                                  : std::string();
    // The one line of a cash-basis company whose revenue has no document of its own.
    AddLinha(registros::c1900, {wCNPJ, "99", "", "", "00", Currency(), Currency(), "", "", "", "", ""});
  }
}

void TBloco1::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  bool wDados = false;
  for (const char* r : {"1010", "1020", "1100", "1300", "1500", "1700", "1800", "1900"})
    wDados = wDados || FContaRegistros->GetQuantidadeReg(r) > 0;
  EnquadraBloco(prListaPrincipal, "1", wDados);
}

}  // namespace escrita::contribuicoes
