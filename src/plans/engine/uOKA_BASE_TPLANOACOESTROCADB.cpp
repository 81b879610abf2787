#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADB_ {

struct TPalavrasImposto {
  TImpostoTroca Imposto;
  const char* Token;
  const char* Curto;  // CST and nature columns; empty: the tax has none
  bool Modos;         // base, rate and value modes with the row's rate
  bool Reducao;
  bool LancarEm;
  bool CodRec;
};

constexpr TPalavrasImposto cImpostos[] = {
    {tiICMS, "ICMS", "ICMS", true, true, true, false},
    {tiICMSST, "ICMSST", "", true, false, false, false},
    {tiIPI, "IPI", "IPI", true, false, true, false},
    {tiPIS, "PIS", "PIS", true, true, false, false},
    {tiCofins, "Cofins", "COF", true, true, false, false},
    {tiICMSC197, "ICMSC197", "", true, false, false, false},
    {tiRETPIS, "RETPIS", "", true, false, false, true},
    {tiRETCOFINS, "RETCOFINS", "", true, false, false, true},
    {tiRETCSLL, "RETCSLL", "", true, false, false, true},
    {tiRETIRRF, "RETIRRF", "", true, false, false, true},
    {tiRETINSS, "RETINSS", "", true, true, false, true},
    {tiISS, "ISS", "", true, false, true, false},
    {tiRetISS, "RETISS", "", true, false, false, true},
    {tiICMSSTRetido, "ICMSSTRet", "", true, false, false, false},
    {tiICMSEfetivo, "ICMSEfetivo", "", true, false, false, false},
    {tiFCPOP, "FCPOP", "", true, false, false, false},
    {tiCSLL, "CSLL", "", false, false, false, false},
    {tiIRRF, "IRRF", "", false, false, false, false},
    {tiICMSD197, "ICMSD197", "", true, false, false, false},
    {tiICMSC597, "ICMSC597", "", true, false, false, false},
    {tiICMSMonofasico, "ICMSMonofasico", "", true, false, false, false},
};

const TPalavrasImposto* Palavras(TImpostoTroca prImposto) {
  for (const auto& p : cImpostos)
    if (p.Imposto == prImposto) return &p;
  return nullptr;
}

bool Positivo(double prValor) { return prValor > 0; }

}  // namespace uOKA_BASE_TPLANOACOESTROCADB_

using namespace uOKA_BASE_TPLANOACOESTROCADB_;

std::string_view TokenImpostoTroca(TImpostoTroca prImposto) {
  const auto* p = Palavras(prImposto);
  return p ? p->Token : "";
}

std::string_view TokenCurtoImpostoTroca(TImpostoTroca prImposto) {
  const auto* p = Palavras(prImposto);
  return p ? p->Curto : "";
}

std::vector<std::string> ColunasAcaoImpostoTroca(TImpostoTroca prImposto) {
  std::vector<std::string> w;
  const auto* p = Palavras(prImposto);
  if (!p) return w;
  const std::string t = UpperCase(p->Token);
  const std::string c = p->Curto;
  if (!c.empty()) {
    // The CST mode is named by the full word, its values by the short one.
    w.push_back("BDCST" + t + "ACAO");
    w.push_back("BDCODCST" + c + "ENTACAO");
    w.push_back("BDCODCST" + c + "SAIACAO");
  }
  if (p->Modos) {
    w.push_back("BDBC" + t + "ACAO");
    w.push_back("BDALIQ" + t + "ACAO");
    w.push_back("BDALIQ" + t);
    w.push_back("BDVALOR" + t + "ACAO");
  }
  if (p->Reducao) w.push_back("BDALIQREDBC" + t);
  if (p->LancarEm) w.push_back("BDLANCAREM" + t + "ACAO");
  if (p->CodRec) {
    w.push_back("BDCODREC" + t + "ACAO");
    w.push_back("BDCODREC" + t);
  }
  if (prImposto == tiPIS || prImposto == tiCofins) {
    w.push_back("BDNATCRE" + t + "ACAO");
    w.push_back("BDCODNATBC" + c + "ACAO");
    w.push_back("BDNATREC" + t + "ACAO");
    w.push_back("BDCODNATREC" + c + "ACAO");
  }
  if (prImposto == tiPIS || prImposto == tiCofins || prImposto == tiCSLL || prImposto == tiIRRF) {
    w.push_back("BDCODNATREND" + t + "ACAO");
    w.push_back("BDCODNATREND" + t);
  }
  return w;
}

int QuantidadeFiltrosPlanoTroca(const TFiltrosPlanoTroca& f) {
  int w = 1;  // the kind of document
  w += f.Modelo > 0;
  w += !Trim(f.Especie).empty();
  w += !Trim(f.Serie).empty();
  w += f.CodNat > 0 || f.ListaNat;
  w += f.CodTer > 0 || f.ListaTer;
  w += f.TerPJPF > 0;
  w += f.CodProd > 0;
  w += f.NCMProd > 0 || f.ListaNCM;
  w += f.CodCest > 0;
  w += f.CodTIPI > 0;
  w += f.CodAtvM > 0;
  w += f.CodCid > 0;
  for (int c : f.CSTFiltros) w += c > 0;
  w += Positivo(f.AliqICMSFil) + Positivo(f.VlrIgualA) + Positivo(f.VlrMenorQue) + Positivo(f.VlrMaiorQue);
  w += f.ConsuFinalFil;
  w += f.CondPgtoFil;
  return w;
}

TFiltrosPlanoTroca TOKA_BASE_TPLANOACOESTROCA::FiltrosDaLinha() {
  TFiltrosPlanoTroca f;
  f.Modelo = GetMODELO();
  f.Especie = GetESPECIE();
  f.Serie = GetSERIE();
  f.CodNat = GetCODNAT();
  f.CodTer = GetCODTER();
  f.TerPJPF = FieldByName("BDTERPJPF").AsInteger();
  f.CodProd = GetCODPROD();
  f.NCMProd = GetNCMPROD();
  f.CodCest = GetCODCEST();
  f.CodTIPI = GetCODTIPI();
  f.CodAtvM = FieldByName("BDCODATVM").AsInteger();
  f.CodCid = FieldByName("BDCODCID").AsInteger();
  const int wCST[8] = {GetCODCSTICMSENTFIL(), GetCODCSTICMSSAIFIL(), GetCODCSTIPIENTFIL(), GetCODCSTIPISAIFIL(),
                       GetCODCSTPISENTFIL(),  GetCODCSTPISSAIFIL(),  GetCODCSTCOFENTFIL(), GetCODCSTCOFSAIFIL()};
  for (int i = 0; i < 8; ++i) f.CSTFiltros[i] = wCST[i];
  f.AliqICMSFil = GetALIQICMSFIL().ToDouble();
  f.VlrIgualA = GetVLRIGUALA().ToDouble();
  f.VlrMenorQue = GetVLRMENORQUE().ToDouble();
  f.VlrMaiorQue = GetVLRMAIORQUE().ToDouble();
  f.ConsuFinalFil = !FieldByName("BDCONSUFINALFIL").IsNull();
  f.CondPgtoFil = GetCONDPGTOFIL() >= 0;
  return f;
}

int TOKA_BASE_TPLANOACOESTROCA::ContaFiltros() {
  TFiltrosPlanoTroca f = FiltrosDaLinha();
  const int wPlano = GetCODPLATROCA(), wChave = GetCHAVE();
  auto wTemLista = [&](const char* prTabela) {
    TTextoSQL w("select count(*) from ");
    w.Identificador(prTabela);
    w << " where BDCODPLATROCA = " << wPlano << " and BDCHAVE = " << wChave;
    return Conexao().ValorSQL(w.Texto()).AsInteger() > 0;
  };
  f.ListaNat = wTemLista("OKA_BASE_TPLANOACOESTROCACFOPS");
  f.ListaTer = wTemLista("OKA_BASE_TPLANOACOESTROCA_TER");
  f.ListaNCM = wTemLista("OKA_BASE_TPLANOACOESTROCA_NCM");
  return QuantidadeFiltrosPlanoTroca(f);
}

TOKA_BASE_TPLANOACOESTROCACFOPSMGR* TOKA_BASE_TPLANOACOESTROCACFOPSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TPLANOACOESTROCACFOPSMGR>(
      prOwner,
      LigacaoTabela("OKA_BASE_TPLANOACOESTROCACFOPS", prCad, false, false, "", "tbOKA_BASE_TPLANOACOESTROCACFOPS"));
}

TOKA_BASE_TTIPOTROCAMGR* TOKA_BASE_TTIPOTROCAMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TTIPOTROCAMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTIPOTROCA", prCad, prIntegracao, false, "", "tbOKA_BASE_TTIPOTROCA"));
}

}  // namespace escrita
